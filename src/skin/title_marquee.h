#pragma once

#include "player_state.h"

class SkinSheets;

// The title runs through the LCD window in a loop: the title, this much
// plain LCD, the title again.
constexpr int kMarqueeGap = 50;
constexpr int kMarqueeStep = 4;      // pixels per step
constexpr int kMarqueeStepTicks = 4; // compositions between steps, less one

// The width in pixels of the title line the marquee shows.
int MarqueeTitleWidth(const PlayerState& state);

// The title in the display glass: the current title line scrolled by
// titleScrollX, or the caption line centred and still; and the caption line
// in the top strip when it is shown there.
void DrawTitleMarquee(SkinSheets& sheets, const PlayerState& state);
