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

// Replaces the play list with the file chosen in the open-file dialog (or
// named by OpenUri): anything but a list file becomes the only entry, and
// the first entry opens and plays. A list file is read first, off the bar's
// thread where the device opens ahead (state.reads.listFile, taken by
// TakeListFileStep), at once otherwise; it replaces the list once read. A
// list file that gives nothing leaves the list and what plays as they were,
// and is left for the title line (list.emptyList).
void TakeChosenFile(PlayerState& state, MediaDevice& device, OpenHost& host,
                    const std::string& path);

// The tick's part: a list file chosen is taken once it is read (see
// TakeChosenFile).
void TakeListFileStep(PlayerState& state, MediaDevice& device, OpenHost& host);
