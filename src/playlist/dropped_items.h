#pragma once

#include "playlist/list_tally.h"
#include "playlist/play_list.h"

#include <optional>
#include <string>
#include <vector>

// The play list that dropped items make (a drop on the bar): every media
// file of the items' trees in path order; or else, with no media among
// them, the last list file read in its own order; or else the last item on
// its own. The list is cleared first. The list file read, when it gave
// nothing to play, comes back with what it held.
std::optional<EmptyList> ListDroppedItems(PlayList& list, const std::vector<std::string>& items);

// The play list the command line makes: each file where it was named, each
// folder's media files (its tree, in path order) where the folder was
// named; with no media among them, the same list file or lone item as a
// drop, and what an empty list file held.
std::optional<EmptyList> ListGivenItems(PlayList& list, const std::vector<std::string>& items);
