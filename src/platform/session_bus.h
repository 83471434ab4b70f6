#pragma once

// The desktop's session bus (the media controls, the screen saver, the
// toolkit's accessibility).

// Whether a session bus can be reached without starting one: an address in
// the environment, or the user session's bus at $XDG_RUNTIME_DIR/bus.
bool SessionBusThere();

// Where no session bus runs, the bus library would start one of its own
// through the X server at the first connection, and that daemon would be
// left running after the player ends. Called before the application object
// is made: with no bus there, the address is set to one that refuses at
// once, and the player goes without the bus.
void KeepSessionBusFromStarting();
