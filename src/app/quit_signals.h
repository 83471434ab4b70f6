#pragma once

#include <functional>

class QObject;

// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C in a terminal) ask the
// player to quit the ordinary way, so the play list and settings are saved.
// onQuit runs on the GUI thread; a second signal while the first is still
// being handled ends the process at once.
void WatchQuitSignals(QObject* owner, std::function<void()> onQuit);
