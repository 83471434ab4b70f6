#pragma once

#include "player_state.h"

#include <string>

// A play list of count entries that exist nowhere: for steps that only
// count the list or move its cursor.
inline void FillList(PlayerState& state, int count)
{
    state.list.entries.Clear();
    for (int i = 0; i < count; ++i)
        state.list.entries.Insert(i, "/nowhere/entry" + std::to_string(i) + ".mpg");
}
