#pragma once

#include <QLoggingCategory>

// What a user would want to know went wrong (a file that does not open, a
// file that cannot be written) goes to standard error through these, with
// the path and the reason; all is quiet when all is well. One category per
// area:
//   quenby.device  opening and playing media
//   quenby.engine  the playback engine's own warnings and errors
//   quenby.files   settings, volume, index points and titles, temporaries
//   quenby.list    play list files
//   quenby.skin    the background and the skin images
//   quenby         anything else
// QT_LOGGING_RULES="quenby*.debug=true" shows more, e.g. the sound output's
// complaints on a machine without sound.
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
Q_DECLARE_LOGGING_CATEGORY(lcDevice)
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
Q_DECLARE_LOGGING_CATEGORY(lcFiles)
Q_DECLARE_LOGGING_CATEGORY(lcList)
Q_DECLARE_LOGGING_CATEGORY(lcSkin)
