#include "controls/bar_motion.h"

#include "controls/pad_keys.h"
#include "lamp_slots.h"
#include "skin/index_line.h"
#include "skin/title_marquee.h"

#include <algorithm>

namespace {
// The dial's twelve marker places and the ring's 32 sectors.
constexpr int kDialPlaces = 12;
constexpr int kDialLook = 6;     // how far round the dial looks for the pointer
constexpr int kDialMaxSteps = 3; // places it follows per composition
constexpr int kRingSectors = 32;
constexpr int kRingLook = 16;
// The ring lamp's fade bias: full, and from this down not drawn at all.
constexpr int kFadeStep = 25;
constexpr int kFadeFull = 255;
constexpr int kFadeGone = -256;
// A timed number on the pad shows for 9 of every 15 compositions.
constexpr int kBlinkPeriod = 15;
constexpr int kBlinkShown = 8;
// Lamp counters keep going below zero (only a count above 0 lights); this
// floor, far below any count a press sets, keeps a long run from wrapping.
constexpr int kLampFloor = -1000000;
// How far the badge drops at each step of its fall: slowly at first, then
// faster and faster; it is gone once it has dropped out of the bar.
constexpr int kFallSteps = 20;
constexpr int kFall[kFallSteps + 1] = {0, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1,
                                       1, 1, 2, 2, 2, 3, 5, 8, 10, 15};
constexpr int kBadgeBottom = 100;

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
    // Paused, the dial steps frames.
    if (s.paused == 1)
        s.searchLevel = forward ? -steps : steps;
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

void AdvanceDialAndRing(PlayerState& s)
{
    if (s.buttonLitTicks[lamp::kDial] > 0)
        TurnDial(s);
    s.dialMarkPos = Wrap(s.dialMarkPos, kDialPlaces);

    if (s.buttonLitTicks[lamp::kRing] > 0) {
        TurnRing(s);
        s.ringLampShown = 1;
    } else if (s.ringFade <= kFadeGone) {
        // Let go, the lamp fades out and then is not drawn at all.
        s.ringLampShown = 0;
    } else {
        s.ringFade -= kFadeStep;
        s.ringLampShown = 1;
    }
}

// The pad's display: a typed number (green) or the track number while its
// timer runs, blinking; else the current point's number.
void AdvancePadDisplay(PlayerState& s)
{
    if (s.typedNumberTimer >= 2) {
        s.typedNumberTimer -= 1;
        s.padDisplayNumber = s.typedNumber;
        s.padDisplayGreen = 1;
        s.padDisplayLit = s.typedNumberTimer % kBlinkPeriod > kBlinkShown ? 0 : 1;
    } else if (s.trackNumberTimer >= 2) {
        s.trackNumberTimer -= 1;
        s.padDisplayNumber = s.trackNumberShown;
        s.padDisplayGreen = 0;
        s.padDisplayLit = s.trackNumberTimer % kBlinkPeriod > kBlinkShown ? 0 : 1;
    } else {
        s.typedNumber = 0;
        s.padDisplayNumber = s.indexNumber;
        s.padDisplayGreen = 0;
        s.padDisplayLit = 1;
    }
}

void StepMarquee(PlayerState& s)
{
    s.titleStepped = 0;
    if (s.titleStepTicks <= kMarqueeStepTicks || s.playListCount == 0)
        return;
    if (s.titleScrollStarted == 0) {
        // The first step brings the title in from the right edge.
        s.titleScrollStarted = 1;
        s.titleScrollX = -kLcdWidth;
    }
    s.titleScrollX += kMarqueeStep;
    s.titleStepTicks = 0;
    s.titleStepped = 1;
}

void FadeKnob(PlayerState& s)
{
    if (s.knobHover == 1) {
        s.knobFade += 50;
        if (s.knobFade > 14)
            s.knobFade = 5;
    } else {
        s.knobFade = std::max(s.knobFade - 7, -255);
    }
}

void FallBadge(PlayerState& s)
{
    if (s.badgeGone != 0 || s.badgeFall <= 0)
        return;
    s.badgeFall = std::min(s.badgeFall + 1, kFallSteps);
    s.badgeY += kFall[s.badgeFall];
    if (s.badgeY + 16 > kBadgeBottom)
        s.badgeGone = 1;
}
} // namespace

void AdvanceJogPanel(PlayerState& s, MediaDevice& device, IndexStore& index)
{
    if (s.indexPadShown == 0) {
        AdvanceDialAndRing(s);
        return;
    }
    if (PadKeyDue(s))
        RunPadKey(s, device, index);
    AdvancePadDisplay(s);
}

void AdvanceTitle(PlayerState& s, SkinSheets& sheets, const IndexStore& index)
{
    // An entry only selected while no file is open shows no title: the
    // marquee stands still.
    s.titleStepped = 0;
    if (s.selectionPending >= 1)
        return;
    StepMarquee(s);
    PrepareIndexLine(sheets, s, index);
    if (s.titleInTopStrip == 1)
        FadeKnob(s);
}

void SettleBar(PlayerState& s)
{
    // The zoom read-out's time counts in marquee steps.
    if (s.titleStepped != 0 && s.zoomPercentTimer > 0)
        s.zoomPercentTimer -= 1;
    // Past the end the scroll continues from where the repeat stood.
    const bool scrolling =
        s.selectionPending < 1 && (s.titleLine < 2 || s.indexTitlesLoaded == 0);
    if (scrolling && s.titleScrollX >= MarqueeTitleWidth(s))
        s.titleScrollX = -kMarqueeGap;
    FallBadge(s);
    if (PadKeyDue(s)) {
        s.padKey = -1;
        s.padKeyTicks = 0;
    }
}

void CountDownLamps(PlayerState& s)
{
    if (s.mouseButtonHeld != 0)
        return;
    for (int& ticks : s.buttonLitTicks)
        ticks = std::max(ticks - 1, kLampFloor);
}
