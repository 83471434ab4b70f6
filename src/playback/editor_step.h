#pragma once

#include "playback/media_device.h"
#include "player_state.h"

class PlayListEditor;

// The main tick's look at the open play list editor: the random order is
// drawn again when the list's length changed; a resized or moved window is
// laid out and its rectangle kept for the settings; a double-clicked entry
// is opened by the action step (the device is closed and action 1 left);
// and the current entry is the one the editor marks.
void EditorStep(PlayerState& state, MediaDevice& device, PlayListEditor& editor);
