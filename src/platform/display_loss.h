#pragma once

#include <functional>

// A lost display is a quit. When the connection to the X server breaks (the
// session logs out, the server ends, xkill), Xlib and Qt would call exit()
// on whatever thread found it, the engine's video thread among them, and
// the exit handlers would run under the threads still going. Instead, once
// WatchDisplayLoss is called, the first thread to find the loss has
// saveAll run once (on the bar's thread when that thread answers within a
// few seconds, else on the finding thread itself), says so on standard
// error, and ends the process at once with status 1: no exit handlers, no
// other thread let go on. Any other exit() while watched (not the return
// from main) is taken the same way.

// Call right after the application object is made, so that the handlers
// replace Qt's own; saveAll may be set later (until then nothing is saved).
void WatchDisplayLoss();
void SetDisplayLossSave(std::function<void()> saveAll);
// The ordinary quit is under way: exit handlers run as ever from here on.
void ForgetDisplayLoss();

// Handles the loss as found on this thread, for reason; does not return.
[[noreturn]] void OnDisplayLost(const char* reason);
