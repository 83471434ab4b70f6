#pragma once

#include "player_state.h"

class SkinSheets;

// The round part of the control bar: the index key pad when it is shown,
// else the jog dial with its marker ball and the shuttle ring's lamp, where
// the bar step turned them.
void DrawJogPanel(SkinSheets& sheets, const PlayerState& state);
