#include "controls/bar_motion.h"

#include "playback/pad_keys.h"
#include "player_codes.h"
#include "skin/bar_layout.h"
#include "skin/index_line.h"
#include "skin/title_marquee.h"

#include <algorithm>

namespace {
// The dial's twelve marker places and the ring's 32 sectors.
using jog::kDialPlaces;
constexpr int kDialLook = 6;     // how far round the dial looks for the pointer
constexpr int kDialMaxSteps = 3; // places it follows per composition
using jog::kRingSectors;
constexpr int kRingLook = 16;
// The ring lamp's fade bias: full, and from this down not drawn at all.
constexpr int kFadeStep = 25;
constexpr int kFadeFull = 255;
constexpr int kFadeGone = -256;
// The knob's glow over the top strip: dark from here down.
constexpr int kKnobDark = -255;
// A timed number on the pad shows for 9 of every 15 compositions.
constexpr int kBlinkPeriod = 15;
constexpr int kBlinkShown = 8;
// Lamp counters keep going below zero (only a count above 0 lights); this
// floor, far below any count a press sets, keeps a long run from wrapping.
constexpr int kLampFloor = -1000000;
// How far the badge drops at each step of its fall: slowly at first, then
// faster and faster; it is gone once it has dropped out of the bar.
constexpr int kFallSteps = 20;
constexpr int kFall[kFallSteps + 1] = {0, 0, 0, 1, 0, 1, 0, 1, 1,  0, 1,
                                       1, 1, 2, 2, 2, 3, 5, 8, 10, 15};
constexpr int kBadgeBottom = 100;

using jog::Wrap;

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
    // Paused, the dial steps frames.
    if (s.transport.paused)
        s.transport.searchLevel = forward ? -steps : steps;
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
        if (!s.transport.mediaClosed)
            s.transport.searchLevel = s.bar.ringLevel;
    }
    s.bar.ringFade = std::min(s.bar.ringFade + kFadeStep, kFadeFull);
}

void AdvanceDialAndRing(PlayerState& s)
{
    if (s.bar.buttonLitTicks[lamp::kDial] > 0)
        TurnDial(s);
    s.bar.dialMarkPos = Wrap(s.bar.dialMarkPos, kDialPlaces);

    if (s.bar.buttonLitTicks[lamp::kRing] > 0) {
        TurnRing(s);
        s.bar.ringLampShown = true;
    } else if (s.bar.ringFade <= kFadeGone) {
        // Let go, the lamp fades out and then is not drawn at all.
        s.bar.ringLampShown = false;
    } else {
        s.bar.ringFade -= kFadeStep;
        s.bar.ringLampShown = true;
    }
}

// The pad's display: a typed number (green) or the track number while its
// timer runs, blinking; else the current point's number.
void AdvancePadDisplay(PlayerState& s)
{
    if (s.points.typedNumberTimer >= 2) {
        s.points.typedNumberTimer -= 1;
        s.bar.padDisplayNumber = s.points.typedNumber;
        s.bar.padDisplayGreen = true;
        s.bar.padDisplayLit = s.points.typedNumberTimer % kBlinkPeriod > kBlinkShown ? 0 : 1;
    } else if (s.points.trackNumberTimer >= 2) {
        s.points.trackNumberTimer -= 1;
        s.bar.padDisplayNumber = s.points.trackNumberShown;
        s.bar.padDisplayGreen = false;
        s.bar.padDisplayLit = s.points.trackNumberTimer % kBlinkPeriod > kBlinkShown ? 0 : 1;
    } else {
        s.points.typedNumber = 0;
        s.bar.padDisplayNumber = s.points.indexNumber;
        s.bar.padDisplayGreen = false;
        s.bar.padDisplayLit = true;
    }
}

void StepMarquee(PlayerState& s)
{
    s.bar.titleStepped = false;
    if (s.bar.titleStepTicks <= kMarqueeStepTicks
        || (s.list.playListCount() == 0 && !s.bar.emptyListShown))
        return;
    // Why an entry could not be played stands still while it is shown.
    if (s.transport.skipCountdownMs > 0)
        return;
    if (!s.bar.titleScrollStarted) {
        // The first step brings the title in from the right edge.
        s.bar.titleScrollStarted = true;
        s.bar.titleScrollX = -kLcdWidth;
    }
    s.bar.titleScrollX += kMarqueeStep;
    s.bar.titleStepTicks = 0;
    s.bar.titleStepped = true;
}

void FadeKnob(PlayerState& s)
{
    if (s.bar.knobHover) {
        s.bar.knobFade += 50;
        if (s.bar.knobFade > 14)
            s.bar.knobFade = 5;
    } else {
        s.bar.knobFade = std::max(s.bar.knobFade - 7, kKnobDark);
    }
}

void FallBadge(PlayerState& s)
{
    if (s.settings.badgeGone || s.bar.badgeFall <= 0)
        return;
    s.bar.badgeFall = std::min(s.bar.badgeFall + 1, kFallSteps);
    s.bar.badgeY += kFall[s.bar.badgeFall];
    if (s.bar.badgeY + 16 > kBadgeBottom)
        s.settings.badgeGone = true;
}
} // namespace

void AdvanceJogPanel(PlayerState& s)
{
    if (s.settings.indexPadShown)
        AdvancePadDisplay(s);
    else
        AdvanceDialAndRing(s);
}

void AdvanceTitle(PlayerState& s, SkinSheets& sheets, const IndexStore& index)
{
    // An entry only selected while no file is open shows no title: the
    // marquee stands still.
    s.bar.titleStepped = false;
    if (s.list.selectionPending)
        return;
    StepMarquee(s);
    PrepareIndexLine(sheets, s, index);
    if (s.settings.titleInTopStrip)
        FadeKnob(s);
}

void SettleBar(PlayerState& s)
{
    // The zoom read-out's time counts in marquee steps.
    if (s.bar.titleStepped && s.video.zoomPercentTimer > 0)
        s.video.zoomPercentTimer -= 1;
    if (s.bar.titleStepped && s.bar.trackLabelTimer > 0)
        s.bar.trackLabelTimer -= 1;
    // Past the end the scroll continues from where the repeat stood.
    const bool scrolling =
        !s.list.selectionPending
        && (s.bar.titleLine < title_line::kCaption || !s.points.indexTitlesLoaded);
    if (scrolling && s.bar.titleScrollX >= MarqueeTitleWidth(s)) {
        s.bar.titleScrollX = -kMarqueeGap;
        // Why a list gave nothing has passed by once: its beginning stays
        // at the LCD's left edge, and the tick may rest.
        if (s.bar.emptyListShown && s.list.playListCount() == 0) {
            s.bar.emptyListShown = false;
            s.bar.titleScrollX = 0;
        } else if (s.bar.emptyListShown) {
            s.bar.emptyListShown = false;
            s.bar.titleRestorePending = true;
        }
    }
    FallBadge(s);
    if (PadKeyDue(s)) {
        s.bar.padKey = -1;
        s.bar.padKeyTicks = PadPress::kNone;
    }
}

void CountDownLamps(PlayerState& s)
{
    if (s.bar.mouseButtonHeld)
        return;
    for (int& ticks : s.bar.buttonLitTicks)
        ticks = std::max(ticks - 1, kLampFloor);
}

bool BarFading(const PlayerState& s)
{
    const bool knobGlows =
        s.settings.titleInTopStrip && (s.bar.knobHover || s.bar.knobFade > kKnobDark);
    const bool badgeFalls = !s.settings.badgeGone && s.bar.badgeFall > 0;
    return s.bar.ringLampShown || knobGlows || badgeFalls;
}
