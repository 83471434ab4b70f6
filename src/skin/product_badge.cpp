#include "skin/product_badge.h"

#include "skin/skin_sheets.h"

void DrawProductBadge(SkinSheets& sheets, const PlayerState& s)
{
    if (s.settings.badgeGone)
        return;
    sheets.PutRegionSkipWhite(SkinSheets::kSource, 134 + s.bar.badgeX, 19 + s.bar.badgeY, 570, 370,
                              70, 28);
}
