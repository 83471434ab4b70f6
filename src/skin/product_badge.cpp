/*
 * Copies the badge from the source sheet to its dragged or fallen place on the panel, skipping
 * white pixels; a gone badge draws nothing.
 */
#include "skin/product_badge.h"

#include "skin/skin_sheets.h"

void DrawProductBadge(SkinSheets& sheets, const PlayerState& s)
{
    if (s.settings.badgeGone)
        return;
    const bar::Rect at = bar::kBadgeHit.Moved(s.bar.badgeX, s.bar.badgeY).OnPanel();
    sheets.PutRegionSkipWhite(SkinSheets::kSource, at.x, at.y, bar::kBadge.x, bar::kBadge.y,
                              bar::kBadge.width, bar::kBadge.height);
}
