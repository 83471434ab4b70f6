#pragma once

#include "player_state.h"

#include <random>

// Draws a new random play order over the playListCount entries; keeps the
// old currentIndex as shufflePos and, in random mode, moves currentIndex to
// the first entry of the new order. The first form draws from the player's
// one generator, seeded once when first used; the second from the one given,
// so that a fixed seed gives a fixed order.
void RebuildShuffle(PlayerState& state);
void RebuildShuffle(PlayerState& state, std::mt19937& random);
