#pragma once

#include "playback/media_device.h"
#include "player_state.h"

// What input left for the main tick, taken in its order.

// Full screen: what the full-screen window and its mask left (each taken
// and cleared). A wheel or scroll step of either becomes the search step
// request (the mask's wins; dropped during the hold after a search); a
// click where clicks play (the full-screen window's only while the panel is
// hidden) or a middle press asks for play/pause. Returns whether anything
// asked for play/pause: the keyboard focus goes back to the picture.
bool TakePictureRequests(PlayerState& state);

// The wheel's and the focus target's steps become one search step request;
// for a moment after a search ended (stepHoldTicks) they are dropped.
void TakeStepRequests(PlayerState& state);

// The play/pause toggle (middle button, Space while no file is open...): a
// running search first returns to normal speed.
// Returns whether it ran.
bool RunToggleRequest(PlayerState& state, MediaDevice& device);

// A search step request moves the search level one way; a playing search
// that comes back to level 0 plays on at normal speed.
void RunSearchStepRequest(PlayerState& state, MediaDevice& device);

// The BACK repeat window and the index pad's back timer count down.
void CountDownTimers(PlayerState& state);
