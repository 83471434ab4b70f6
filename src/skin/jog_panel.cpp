#include "skin/jog_panel.h"

#include "skin/bar_layout.h"
#include "skin/index_pad.h"
#include "skin/panel_lamps.h"
#include "skin/skin_sheets.h"

#include <algorithm>
#include <cstdlib>

namespace {
using jog::kDialPlaces;
// The dial follows the pointer by at most this many places per composition.
constexpr int kDialMaxSteps = 3;
constexpr int kDialLook = 6;

using jog::kRingLevels;
using jog::kRingSectors;
constexpr int kRingLook = 16;
constexpr int kFadeStep = 25;
constexpr int kFadeFull = 255;
constexpr int kFadeGone = -256;

int Wrap(int value, int count) { return ((value % count) + count) % count; }

void TurnDial(PlayerState& s)
{
    s.searchLevel = 0;
    s.dialPos = Wrap(s.dialPos, kDialPlaces);
    s.dialTarget = Wrap(s.dialTarget, kDialPlaces);
    if (s.dialPos == s.dialTarget)
        return;
    // The shorter way round; half a turn away it goes backward.
    int looked = 0;
    bool forward = false;
    for (; looked < kDialLook && !forward; ++looked)
        forward = Wrap(s.dialPos + looked, kDialPlaces) == s.dialTarget;
    if (!forward) {
        bool found = false;
        for (looked = 0; looked < kDialLook && !found; ++looked)
            found = Wrap(s.dialPos - looked, kDialPlaces) == s.dialTarget;
    }
    const int steps = std::min(looked - 1, kDialMaxSteps);
    // The marker turns against the pointer's sectors.
    const int way = forward ? 1 : -1;
    s.dialPos = Wrap(s.dialPos + way * steps, kDialPlaces);
    s.dialMarkPos = Wrap(s.dialMarkPos - way * steps, kDialPlaces);
    if (s.paused == 1)
        s.searchLevel = forward ? -steps : steps;
}

void DrawDial(SkinSheets& sheets, PlayerState& s)
{
    s.dialMarkPos = Wrap(s.dialMarkPos, kDialPlaces);
    const int place = s.dialMarkPos;
    sheets.PutRegionSkipWhite(SkinSheets::kSource, jog::kDialX[place] + jog::kBallShift.x,
                              jog::kDialY[place] + jog::kBallShift.y, jog::kBall.x, jog::kBall.y,
                              jog::kBall.width, jog::kBall.height);
}

void TurnRing(PlayerState& s)
{
    s.ringPos = Wrap(s.ringPos, kRingSectors);
    if (s.ringPos != s.ringTarget) {
        bool ahead = false;
        for (int k = 0; k < kRingLook && !ahead; ++k)
            ahead = Wrap(s.ringPos + k, kRingSectors) == s.ringTarget;
        if (ahead) {
            s.ringPos = Wrap(s.ringPos + 1, kRingSectors);
            s.ringLevel = std::max(s.ringLevel - 1, -9);
        } else {
            s.ringPos = Wrap(s.ringPos - 1, kRingSectors);
            s.ringLevel = std::min(s.ringLevel + 1, 9);
        }
        if (s.mediaClosed == 0)
            s.searchLevel = s.ringLevel;
    }
    s.ringFade = std::min(s.ringFade + kFadeStep, kFadeFull);
}

void DrawRingLamp(SkinSheets& sheets, const PlayerState& s)
{
    const int level = std::min(std::abs(std::clamp(s.ringLevel, -9, 9)), kRingLevels - 1);
    const int x = s.ringLevel < 0 ? jog::kRingLampX - jog::kRingX[level]
                                  : jog::kRingLampX + jog::kRingX[level];
    const int y = jog::kRingY[level];
    sheets.FadeInRegion(SkinSheets::kSource, x, y, x, y + bar::kLitRows, jog::kRingLampSize,
                        jog::kRingLampSize, s.ringFade);
}
} // namespace

void DrawJogPanel(SkinSheets& sheets, PlayerState& s, MediaDevice& device, IndexStore& index)
{
    if (s.indexPadShown != 0) {
        DrawIndexPad(sheets, s, device, index);
        return;
    }
    if (s.buttonLitTicks[lamp::kDial] > 0)
        TurnDial(s);
    DrawDial(sheets, s);

    if (s.buttonLitTicks[lamp::kRing] > 0) {
        TurnRing(s);
    } else {
        // Let go, the lamp fades out and then is not drawn at all.
        if (s.ringFade <= kFadeGone)
            return;
        s.ringFade -= kFadeStep;
    }
    DrawRingLamp(sheets, s);
}
