#pragma once

#include "playback/media_device.h"
#include "playback/open_entry.h"
#include "player_state.h"

// Moves to the next play list entry: one on, or by the typed number, or to
// the typed number itself after a right-button press on NEXT. Past the end
// the list wraps when it repeats and otherwise stops. Follows the random
// order in random mode. While no file is open the entry is only marked
// (selectionPending), not opened.
void StepNext(PlayerState& state, MediaDevice& device, OpenHost& host);

// Moves to the previous entry, always wrapping from the first to the last.
// A first press without a typed number restarts the current file instead;
// a second press while backRepeatTimer is still running goes back.
void StepBack(PlayerState& state, MediaDevice& device, OpenHost& host);
