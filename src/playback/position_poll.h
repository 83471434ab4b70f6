#pragma once

#include "playback/media_device.h"
#include "player_state.h"
#include "playlist/index_files.h"

// Where the media stands, asked once a main tick while a file is open and
// no knob is dragged: the end of the media leaves Action::kEndOfMedia (unless
// the next entry is already pending); the index point passed and the caption
// line at the position follow; the position knob moves; the A-B loop takes
// its points or jumps back.
void PollPosition(PlayerState& state, MediaDevice& device, const IndexStore& index);
