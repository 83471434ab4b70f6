#pragma once

#include "playback/media_device.h"
#include "playback/open_entry.h"
#include "player_state.h"

#include <string>
#include <vector>

// Replaces the play list with what was dropped on the control bar: every
// media file of the dropped files and folder trees in path order, or else
// the last dropped list file, or else the last dropped item on its own.
// Then the first entry opens and plays; a list file that gave nothing is
// left for the title line (list.emptyList).
void TakeDroppedItems(PlayerState& state, MediaDevice& device, OpenHost& host,
                      const std::vector<std::string>& items);

// Replaces the play list with the file chosen in the open-file dialog: a
// list file is read, anything else becomes the only entry. Then the first
// entry opens and plays, or the list file that gave nothing is left for the
// title line.
void TakeChosenFile(PlayerState& state, MediaDevice& device, OpenHost& host,
                    const std::string& path);
