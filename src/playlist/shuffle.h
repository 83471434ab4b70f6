#pragma once

#include "player_state.h"

// Draws a new random play order over the playListCount entries, seeded from
// the clock; keeps the old currentIndex as shufflePos and, in random mode,
// moves currentIndex to the first entry of the new order.
void RebuildShuffle(PlayerState& state);
