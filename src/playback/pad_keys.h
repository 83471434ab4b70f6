#pragma once

#include "playback/media_device.h"
#include "player_state.h"
#include "playlist/index_files.h"

// The index pad's key (padKey) whose action is due: ENTER adds a point at
// the position, ERASE deletes the current one, NEXT + and - BACK jump. The
// digit keys typed their number on the press and do nothing here.
void RunPadKey(PlayerState& state, MediaDevice& device, IndexStore& index);

// The pad's key acts once the mouse lets it go (padKeyTicks 2) or at once
// on a right-button press (3); while it is only held it just shows (1).
bool PadKeyDue(const PlayerState& state);
