#pragma once

#include "playback/media_device.h"
#include "player_state.h"

// The A-B loop, run from the tick's position poll with the polled position
// in the working time format: state 1 captures A, 3 captures B, and 4 seeks
// back to just after A whenever the position leaves the stretch from A to B.
void AbRepeatStep(PlayerState& state, MediaDevice& device, int position);
