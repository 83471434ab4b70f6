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
    s.transport.searchLevel = 0;
    s.bar.dialPos = Wrap(s.bar.dialPos, kDialPlaces);
    s.bar.dialTarget = Wrap(s.bar.dialTarget, kDialPlaces);
    if (s.bar.dialPos == s.bar.dialTarget)
        return;
    // The shorter way round; half a turn away it goes backward.
    int looked = 0;
    bool forward = false;
    for (; looked < kDialLook && !forward; ++looked)
        forward = Wrap(s.bar.dialPos + looked, kDialPlaces) == s.bar.dialTarget;
    if (!forward) {
        bool found = false;
        for (looked = 0; looked < kDialLook && !found; ++looked)
            found = Wrap(s.bar.dialPos - looked, kDialPlaces) == s.bar.dialTarget;
    }
    const int steps = std::min(looked - 1, kDialMaxSteps);
    // The marker turns against the pointer's sectors.
    const int way = forward ? 1 : -1;
    s.bar.dialPos = Wrap(s.bar.dialPos + way * steps, kDialPlaces);
    s.bar.dialMarkPos = Wrap(s.bar.dialMarkPos - way * steps, kDialPlaces);
    if (s.transport.paused == 1)
        s.transport.searchLevel = forward ? -steps : steps;
}

void DrawDial(SkinSheets& sheets, PlayerState& s)
{
    s.bar.dialMarkPos = Wrap(s.bar.dialMarkPos, kDialPlaces);
    const int place = s.bar.dialMarkPos;
    sheets.PutRegionSkipWhite(SkinSheets::kSource, jog::kDialX[place] + jog::kBallShift.x,
                              jog::kDialY[place] + jog::kBallShift.y, jog::kBall.x, jog::kBall.y,
                              jog::kBall.width, jog::kBall.height);
}

void TurnRing(PlayerState& s)
{
    s.bar.ringPos = Wrap(s.bar.ringPos, kRingSectors);
    if (s.bar.ringPos != s.bar.ringTarget) {
        bool ahead = false;
        for (int k = 0; k < kRingLook && !ahead; ++k)
            ahead = Wrap(s.bar.ringPos + k, kRingSectors) == s.bar.ringTarget;
        if (ahead) {
            s.bar.ringPos = Wrap(s.bar.ringPos + 1, kRingSectors);
            s.bar.ringLevel = std::max(s.bar.ringLevel - 1, -9);
        } else {
            s.bar.ringPos = Wrap(s.bar.ringPos - 1, kRingSectors);
            s.bar.ringLevel = std::min(s.bar.ringLevel + 1, 9);
        }
        if (s.transport.mediaClosed == 0)
            s.transport.searchLevel = s.bar.ringLevel;
    }
    s.bar.ringFade = std::min(s.bar.ringFade + kFadeStep, kFadeFull);
}

void DrawRingLamp(SkinSheets& sheets, const PlayerState& s)
{
    const int level = std::min(std::abs(std::clamp(s.bar.ringLevel, -9, 9)), kRingLevels - 1);
    const int x = s.bar.ringLevel < 0 ? jog::kRingLampX - jog::kRingX[level]
                                  : jog::kRingLampX + jog::kRingX[level];
    const int y = jog::kRingY[level];
    sheets.FadeInRegion(SkinSheets::kSource, x, y, x, y + bar::kLitRows, jog::kRingLampSize,
                        jog::kRingLampSize, s.bar.ringFade);
}
} // namespace

void DrawJogPanel(SkinSheets& sheets, PlayerState& s, MediaDevice& device, IndexStore& index)
{
    if (s.settings.indexPadShown != 0) {
        DrawIndexPad(sheets, s, device, index);
        return;
    }
    if (s.bar.buttonLitTicks[lamp::kDial] > 0)
        TurnDial(s);
    DrawDial(sheets, s);

    if (s.bar.buttonLitTicks[lamp::kRing] > 0) {
        TurnRing(s);
    } else {
        // Let go, the lamp fades out and then is not drawn at all.
        if (s.bar.ringFade <= kFadeGone)
            return;
        s.bar.ringFade -= kFadeStep;
    }
    DrawRingLamp(sheets, s);
}
