#include "skin/draw_skin.h"

#include "skin/skin_sheets.h"

void DrawSkin(SkinSheets& sheets, PlayerState& /*state*/, QImage& frame)
{
    // The clean panel. The lamps, displays, knobs and the dial are composed
    // over it once the living skin is in place; until then the bar shows the
    // artwork as it is.
    sheets.PutRegion(SkinSheets::kSource, 0, 0, 0, 0, 406, 93);
    sheets.Canvas().Present(frame);
}
