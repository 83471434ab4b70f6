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
        s.ringFade = -100;
        s.knobMode = kKnobRing;
        s.buttonLitTicks[lamp::kRing] = 1;
        s.ringLevel = 0;
        s.ringPos = PointerSector(x, y, kJogCentreX, kJogCentreY, kRingSectors);
        s.ringTarget = s.ringPos;
    } else {
        s.knobMode = kKnobDial;
        s.buttonLitTicks[lamp::kDial] = 1;
        s.dialPos = PointerSector(x, y, kJogCentreX, kJogCentreY, kDialSectors);
        s.dialTarget = s.dialPos;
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
            s.trackNumberTimer = kCountShownTicks;
            s.trackNumberShown =
                static_cast<int>(std::min<std::size_t>(index_.pointTimes.size(), INT_MAX));
        }
        break;
    case pad::kJumpBack:
        // Repeated presses reach further back, up to a limit.
        s.indexBackTimer = std::min(s.indexBackTimer + 20, kMaxBackTimer);
        break;
    case pad::kJumpForward:
    case pad::kAddPoint:
    case pad::kDeletePoint:
        break;
    case pad::kPlusTen:
        s.typedNumber = std::min(s.typedNumber + 10, kMaxTypedNumber);
        typing = true;
        break;
    case pad::kClear:
        s.typedNumber = 0;
        typing = true;
        break;
    default: // a digit; the last three digits count
        s.typedNumber = s.typedNumber % 100 * 10 + (key == pad::kZero ? 0 : key);
        typing = true;
        break;
    }
    if (key != 0)
        s.padKey = key;
    if (typing) {
        s.typedNumberTimer = kTypedNumberTicks;
        s.trackNumberTimer = 0;
    }
    s.typedNumber = std::clamp(s.typedNumber, 0, kMaxTypedNumber);
    s.padKeyTicks = 1; // shown while held, run on the release
}

void BarMouse::PressJogAreaRight(int x, int y)
{
    PlayerState& s = state_;
    if (s.indexPadShown != 1) {
        s.indexPadShown = 1;
        s.trackNumberTimer = 0;
        s.trackNumberShown = 0;
    } else if (const int key = pad::KeyAt(x, y);
               key == pad::kJumpBack || key == pad::kJumpForward) {
        s.padKey = key;
        s.padKeyTicks = kRightPadTicks;
    } else {
        s.indexPadShown = 0;
        s.trackNumberTimer = 0;
        s.trackNumberShown = 0;
    }
}
