#include "skin/product_badge.h"

#include "skin/skin_sheets.h"

#include <algorithm>

namespace {
// How far the badge drops at each step of its fall: slowly at first, then
// faster and faster.
constexpr int kFallSteps = 20;
constexpr int kFall[kFallSteps + 1] = {0, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1,
                                       1, 1, 2, 2, 2, 3, 5, 8, 10, 15};
constexpr int kBottom = 100;
} // namespace

void DrawProductBadge(SkinSheets& sheets, PlayerState& s)
{
    if (s.badgeGone != 0)
        return;
    sheets.PutRegionSkipWhite(SkinSheets::kSource, 134 + s.badgeX, 19 + s.badgeY, 570, 370, 70, 28);
    if (s.badgeFall <= 0)
        return;
    s.badgeFall = std::min(s.badgeFall + 1, kFallSteps);
    s.badgeY += kFall[s.badgeFall];
    if (s.badgeY + 16 > kBottom)
        s.badgeGone = 1;
}
