#pragma once

#include "player_state.h"

class QImage;
class SkinSheets;

// Composes one frame of the control bar on the canvas and presents it into
// frame (407 x 93), which the control bar then paints.
void DrawSkin(SkinSheets& sheets, PlayerState& state, QImage& frame);
