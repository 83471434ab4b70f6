#pragma once

#include "playback/media_device.h"
#include "playback/open_entry.h"
#include "player_state.h"

enum class Presentation { kWindowed, kFullScreen };

// Runs the one pending action, then a pending close. In full screen the
// right-button BACK and NEXT (lastNavButton) take any pending action
// as a step to the previous or next entry.
void ActionStep(PlayerState& state, MediaDevice& device, OpenHost& host, Presentation presentation);
