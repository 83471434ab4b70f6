#pragma once

#include <functional>

class QObject;

// How long a quit asked for by a signal may take before a further signal
// ends the process at once.
constexpr int kQuitGraceSeconds = 5;

// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C in a terminal) ask the
// player to quit the ordinary way, so the play list and settings are saved.
// onQuit runs on the GUI thread. Further signals while that quit is under
// way are ignored, unless kQuitGraceSeconds have passed since the first:
// then the quit is taken as stuck and the process ends at once.
void WatchQuitSignals(QObject* owner, const std::function<void()>& onQuit);
