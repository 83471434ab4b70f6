/*
 * Draws the round panel: the index pad when it is shown, otherwise the dial's ball at its place
 * and, when shown, the shuttle ring's lamp faded in.
 */
#include "skin/jog_panel.h"

#include "skin/bar_layout.h"
#include "skin/index_pad.h"
#include "skin/skin_sheets.h"

#include <algorithm>
#include <cstdlib>

namespace {
void DrawDial(SkinSheets& sheets, const PlayerState& s)
{
    // The wrapped position serves as the index into both kDialX and kDialY.
    const int place = jog::Wrap(s.bar.dialMarkPos, jog::kDialPlaces);
    sheets.PutRegionSkipWhite(SkinSheets::kSource, jog::kDialX[place] + jog::kBallShift.x,
                              jog::kDialY[place] + jog::kBallShift.y, jog::kBall.x, jog::kBall.y,
                              jog::kBall.width, jog::kBall.height);
}

void DrawRingLamp(SkinSheets& sheets, const PlayerState& s)
{
    // For example, a ringLevel of -4 gives level 4 and x = kRingLampX - kRingX[4], while +4 gives
    // kRingLampX + kRingX[4].
    const int level = std::min(std::abs(std::clamp(s.bar.ringLevel, -9, 9)), jog::kRingLevels - 1);
    const int x = s.bar.ringLevel < 0 ? jog::kRingLampX - jog::kRingX[level]
                                      : jog::kRingLampX + jog::kRingX[level];
    const int y = jog::kRingY[level];
    sheets.FadeInRegion(SkinSheets::kSource, x, y, x, y + bar::kLitRows, jog::kRingLampSize,
                        jog::kRingLampSize, s.bar.ringFade);
}
} // namespace

void DrawJogPanel(SkinSheets& sheets, const PlayerState& s)
{
    if (s.settings.indexPadShown) {
        DrawIndexPad(sheets, s);
        return;
    }
    DrawDial(sheets, s);
    if (s.bar.ringLampShown)
        DrawRingLamp(sheets, s);
}
