#pragma once

#include "playback/media_device.h"
#include "player_state.h"
#include "playlist/index_files.h"

class SkinSheets;

// The index key pad over the jog dial: its pressed key, the key's action
// once the mouse lets it go, and the three-digit display (the point number,
// or a typed or track number blinking while its timer runs).
void DrawIndexPad(SkinSheets& sheets, PlayerState& state, MediaDevice& device, IndexStore& index);
