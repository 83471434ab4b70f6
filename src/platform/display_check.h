#pragma once

#include <string>

// Why the player has no screen to show itself on, or empty when it has one.
// Checked before the application starts, so that a missing display is one
// line on standard error instead of the toolkit's abort.
std::string MissingDisplayReason();
