#pragma once

#include "player_state.h"

class SkinSheets;

// The numbers in the display glass: TOTAL-TRACK (or the picture's size in
// per cent while it was just changed or is pinned), and the time.

// zoomPercentTimer and zoomPercentPinned choose the per cent over the counts.
void DrawLcdNumbers(SkinSheets& sheets, const PlayerState& state);
// position is the device's position reply (0 when it was not a number); the
// time shows it elapsed (mode 1), remaining (mode 2) or as a raw counter (0).
void DrawLcdTime(SkinSheets& sheets, const PlayerState& state, int position);
// The number the time shows for position: the counter, or whole seconds
// elapsed or remaining (never below 0). The bar is composed again only when
// it changes, not at every millisecond the device moves on.
long long LcdTimeShown(const PlayerState& state, int position);
