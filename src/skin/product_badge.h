#pragma once

#include "player_state.h"

class SkinSheets;

// The product badge that stands on the display glass after the start, where
// it was dragged or has fallen to; nothing once it is gone (badgeGone).
void DrawProductBadge(SkinSheets& sheets, const PlayerState& state);
