// Presses in the jog area: the jog dial and the shuttle ring around it, or
// the index key pad laid over both.
#include "controls/bar_mouse.h"

#include "controls/pointer_sector.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int kTypedNumberTicks = 70;
constexpr int kCountShownTicks = 50;
constexpr int kMaxTypedNumber = 999;
constexpr int kMaxBackTimer = 50;
} // namespace

void BarMouse::PressJogArea(int x, int y)
{
    PlayerState& s = state_;
    const int dx = x - kJogCentreX;
    const int dy = y - kJogCentreY;
    if (dx * dx + dy * dy > kDialRadius * kDialRadius) {
        s.bar.ringFade = -100;
        s.bar.knobMode = KnobMode::kRing;
        s.bar.buttonLitTicks[lamp::kRing] = 1;
        s.bar.ringLevel = 0;
        s.bar.ringPos = PointerSector(x, y, kJogCentreX, kJogCentreY, kRingSectors);
        s.bar.ringTarget = s.bar.ringPos;
    } else {
        s.bar.knobMode = KnobMode::kDial;
        s.bar.buttonLitTicks[lamp::kDial] = 1;
        s.bar.dialPos = PointerSector(x, y, kJogCentreX, kJogCentreY, kDialSectors);
        s.bar.dialTarget = s.bar.dialPos;
    }
}

void BarMouse::PressIndexPad(int x, int y)
{
    PlayerState& s = state_;
    const int key = pad::KeyAt(x, y);
    bool typing = false; // a key of the typed number
    switch (key) {
    case 0:
        // The display beside the digits shows how many points the file has.
        if (Hit(x, y, pad::kCountDisplay)) {
            s.points.trackNumberTimer = kCountShownTicks;
            s.points.trackNumberShown =
                static_cast<int>(std::min<std::size_t>(index_.pointTimes.size(), INT_MAX));
        }
        break;
    case pad::kJumpBack:
        // Repeated presses reach further back, up to a limit.
        s.points.indexBackTimer = std::min(s.points.indexBackTimer + 20, kMaxBackTimer);
        break;
    case pad::kJumpForward:
    case pad::kAddPoint:
    case pad::kDeletePoint: break;
    case pad::kPlusTen:
        s.points.typedNumber = std::min(s.points.typedNumber + 10, kMaxTypedNumber);
        typing = true;
        break;
    case pad::kClear:
        s.points.typedNumber = 0;
        typing = true;
        break;
    default: // a digit; the last three digits count
        s.points.typedNumber = s.points.typedNumber % 100 * 10 + (key == pad::kZero ? 0 : key);
        typing = true;
        break;
    }
    if (key != 0)
        s.bar.padKey = key;
    if (typing) {
        s.points.typedNumberTimer = kTypedNumberTicks;
        s.points.trackNumberTimer = 0;
    }
    s.points.typedNumber = std::clamp(s.points.typedNumber, 0, kMaxTypedNumber);
    s.bar.padKeyTicks = PadPress::kHeld; // shown while held, run on the release
}

void BarMouse::PressJogAreaRight(int x, int y)
{
    PlayerState& s = state_;
    if (!s.settings.indexPadShown) {
        s.settings.indexPadShown = true;
        s.points.trackNumberTimer = 0;
        s.points.trackNumberShown = 0;
    } else if (const int key = pad::KeyAt(x, y); key != 0) {
        // The jumps have a right-button meaning; the other keys none, and a
        // right click on them must not take the pad away under the pointer.
        if (key == pad::kJumpBack || key == pad::kJumpForward) {
            s.bar.padKey = key;
            s.bar.padKeyTicks = PadPress::kRightPress;
        }
    } else { // anywhere else on the pad: its display, the gaps, the rim
        s.settings.indexPadShown = false;
        s.points.trackNumberTimer = 0;
        s.points.trackNumberShown = 0;
    }
}
