#pragma once

#include "player_state.h"
#include "playlist/index_files.h"

class SkinSheets;

// The title in the display glass: the current title line scrolling through
// the LCD window in a loop with a 50-pixel gap, or the caption line centred
// and still; and the caption line in the top strip when it is shown there.
// Advances the scroll by one step every fifth composition.
void DrawTitleMarquee(SkinSheets& sheets, PlayerState& state, const IndexStore& index);
