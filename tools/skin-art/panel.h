#pragma once

#include "canvas.h"
#include "theme.h"

// The control bar itself, 407 x 93, in panel coordinates.
namespace art {

enum class PanelLook {
    Normal,
    Lit, // every control in its second look; the rest pixel-equal to Normal
};

Canvas PaintPanel(const Theme& theme, PanelLook look);

// Single-control looks painted over a panel (for the sheet's extra looks).
void PaintPlayStandby(Canvas& panel, const Theme& theme); // no media / paused
void PaintStillPaused(Canvas& panel, const Theme& theme);
void PaintStillPressed(Canvas& panel, const Theme& theme); // pressed while paused
// side < 0: the minus half held and lit; side > 0: the plus half.
void PaintZoomRocker(Canvas& c, const Theme& t, int side);
// The top strip as a plain display for a title (lit: the title's ink).
void PaintTopStripDisplay(Canvas& c, const Theme& t, bool lit);

} // namespace art
