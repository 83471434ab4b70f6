#pragma once

#include "playback/media_device.h"
#include "player_state.h"
#include "playlist/index_files.h"

class SkinSheets;

// The round part of the control bar: the index key pad when it is shown,
// else the jog dial with its marker ball and the shuttle ring's lamp. Both
// move here, once per composition, toward where the mouse left them.
void DrawJogPanel(SkinSheets& sheets, PlayerState& state, MediaDevice& device, IndexStore& index);
