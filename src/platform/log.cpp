#include "platform/log.h"

Q_LOGGING_CATEGORY(lcPlayer, "quenby", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDevice, "quenby.device", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEngine, "quenby.engine", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFiles, "quenby.files", QtInfoMsg)
Q_LOGGING_CATEGORY(lcList, "quenby.list", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSkin, "quenby.skin", QtInfoMsg)
