#include "platform/log.h"

Q_LOGGING_CATEGORY(lcPlayer, "quenby", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEngine, "quenby.engine", QtWarningMsg)
