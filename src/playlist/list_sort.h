#pragma once

#include "player_codes.h"
#include "playlist/play_list.h"

#include <vector>

// The editor's sort: the entries at positions (ascending, each inside the
// list) are put in order among those same positions, by the whole path or
// by the file name with its extension, ascending or descending as mode says.
// Keys compare ignoring letter case; entries with equal keys keep the order
// they had. Returns, for each of positions in turn, the position its entry
// came from.
std::vector<int> SortEntries(PlayList& list, const std::vector<int>& positions, SortMode mode);

// The mode after mode: path ascending, path descending, name ascending,
// name descending, and round again.
SortMode NextSortMode(SortMode mode);
