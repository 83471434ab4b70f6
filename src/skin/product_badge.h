#pragma once

#include "player_state.h"

class SkinSheets;

// The product badge that stands on the display glass after the start. A
// click sets it falling (badgeFall); once it has dropped out of the bar it
// is gone for good (badgeGone).
void DrawProductBadge(SkinSheets& sheets, PlayerState& state);
