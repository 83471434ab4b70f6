#pragma once

#include "playback/media_device.h"
#include "player_state.h"

// What input left for the main tick, taken in its order.

// The wheel's and the focus target's steps become one search step request;
// for a moment after a search ended (stepHoldTicks) they are dropped.
void TakeStepRequests(PlayerState& state);

// The play/pause toggle (middle button, Space while no file is open...): a
// running search first returns to normal speed.
void RunToggleRequest(PlayerState& state, MediaDevice& device);

// A search step request moves the search level one way; a playing search
// that comes back to level 0 plays on at normal speed.
void RunSearchStepRequest(PlayerState& state, MediaDevice& device);

// The BACK repeat window and the index pad's back timer count down.
void CountDownTimers(PlayerState& state);
