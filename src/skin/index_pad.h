#pragma once

#include "player_state.h"

class SkinSheets;

// The index key pad over the jog dial: its art, the key held down, and the
// three-digit display with the number the bar step chose for it.
void DrawIndexPad(SkinSheets& sheets, const PlayerState& state);
