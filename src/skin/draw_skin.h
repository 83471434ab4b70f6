#pragma once

#include "player_state.h"

class QImage;
class SkinSheets;

// Composes one frame of the control bar from the state as the bar step left
// it, and presents it into frame (407 x 93), which the control bar paints.
// Only draws: the state is not changed.
void DrawSkin(SkinSheets& sheets, const PlayerState& state, QImage& frame);
