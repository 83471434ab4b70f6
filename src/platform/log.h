#pragma once

#include <QLoggingCategory>

// What a user would want to know went wrong (a file that does not open, a
// file that cannot be written) goes to standard error through these, with
// the path and the reason. "quenby.engine" carries the engine's own
// warnings. QT_LOGGING_RULES="quenby*.debug=true" shows more.
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
