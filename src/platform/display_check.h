#pragma once

#include <string>

// Why the player has no screen to show itself on, or empty when it has one.
// Checked before the application starts, so that a missing display is one
// line on standard error instead of the toolkit's abort.
std::string MissingDisplayReason();

// Whether an X server answers on DISPLAY. Asked once: the answer is kept, so
// that the player does not connect and disconnect again at once (a server
// that resets when its last client leaves would refuse the second).
bool XServerAnswers();
