// Presses in the jog area: the jog dial and the shuttle ring around it, or
// the index key pad laid over both.
#include "playback/bar_mouse.h"

#include "playback/pointer_sector.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int kTypedNumberTicks = 70;
constexpr int kCountShownTicks = 50;
constexpr int kMaxTypedNumber = 999;
// Each jump-back press adds 20, so the third press reaches this cap: 20, 40, 50.
constexpr int kMaxBackTimer = 50;

// Digit keys 1-9 in three rows of 13 x 11, 1 2 3 at the bottom.
constexpr int kDigitColumns[3] = {316, 330, 344};
constexpr int kDigitRows[3] = {59, 47, 35};

constexpr int kKeyZero = 10;
constexpr int kKeyPlusTen = 11;
constexpr int kKeyClear = 12;
constexpr int kKeyJumpBack = 13;
constexpr int kKeyJumpForward = 14;
constexpr int kKeyAddPoint = 15;
constexpr int kKeyDeletePoint = 16;
} // namespace

// A press outside the dial's radius (compared squared, with no square root) takes the shuttle
// ring, and one inside takes the jog dial. The held part's position and target both start at the
// sector under the pointer, so Move turns it only once the pointer reaches another sector.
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

// Sets padKey to the key under the pointer. The number keys, +10 and clear change typedNumber,
// restart its timer and hide the track count. A press on no key leaves padKey as it was but still
// sets padKeyTicks.
void BarMouse::PressIndexPad(int x, int y)
{
    PlayerState& s = state_;
    int digit = -1;      // the number key pressed, 0-9
    bool typing = false; // a key of the typed number
    if (Hit(x, y, 316, 19, 35, 13)) {
        s.padKey = kKeyJumpBack;
        // Repeated presses reach further back, up to a limit.
        s.indexBackTimer = std::min(s.indexBackTimer + 20, kMaxBackTimer);
    } else if (Hit(x, y, 352, 19, 35, 13)) {
        s.padKey = kKeyJumpForward;
    } else if (Hit(x, y, 358, 55, 29, 15)) {
        s.padKey = kKeyAddPoint;
    } else if (Hit(x, y, 358, 71, 29, 11)) {
        s.padKey = kKeyDeletePoint;
    } else if (Hit(x, y, 358, 35, 32, 18)) {
        s.trackNumberTimer = kCountShownTicks;
        // Capped at INT_MAX so that the count of index points fits an int.
        s.trackNumberShown =
            static_cast<int>(std::min<std::size_t>(index_.pointTimes.size(), INT_MAX));
    } else if (Hit(x, y, 316, 71, 13, 11)) {
        s.padKey = kKeyZero;
        digit = 0;
    } else if (Hit(x, y, 330, 71, 13, 11)) {
        s.padKey = kKeyPlusTen;
        typing = true;
        s.typedNumber = std::min(s.typedNumber + 10, kMaxTypedNumber);
    } else if (Hit(x, y, 344, 71, 13, 11)) {
        s.padKey = kKeyClear;
        typing = true;
        s.typedNumber = 0;
    } else {
        // Row 0 (y 59) holds 1 2 3 and row 2 holds 7 8 9, so column 1 of row 1 gives 1*3+1+1 = 5.
        for (int row = 0; row < 3 && digit < 0; ++row) {
            for (int column = 0; column < 3 && digit < 0; ++column) {
                if (Hit(x, y, kDigitColumns[column], kDigitRows[row], 13, 11)) {
                    digit = row * 3 + column + 1;
                    s.padKey = digit;
                }
            }
        }
    }
    // With 123 typed, a 4 gives 123 % 100 * 10 + 4 = 234.
    if (digit >= 0) {
        s.typedNumber = s.typedNumber % 100 * 10 + digit; // the last three digits count
        typing = true;
    }
    if (typing) {
        s.typedNumberTimer = kTypedNumberTicks;
        s.trackNumberTimer = 0;
    }
    // Keeps the number within 0-999 whatever it held before the press.
    s.typedNumber = std::clamp(s.typedNumber, 0, kMaxTypedNumber);
    s.padKeyTicks = 1; // shown while held, run on the release
}

// A right press while the pad is hidden only shows it. With the pad shown, the jump keys are held
// for kRightPadTicks, and a press anywhere else hides the pad. Showing or hiding the pad clears
// the track count.
void BarMouse::PressJogAreaRight(int x, int y)
{
    PlayerState& s = state_;
    if (s.indexPadShown != 1) {
        s.indexPadShown = 1;
        s.trackNumberTimer = 0;
        s.trackNumberShown = 0;
    } else if (Hit(x, y, 316, 19, 35, 13)) {
        s.padKey = kKeyJumpBack;
        s.padKeyTicks = kRightPadTicks;
    } else if (Hit(x, y, 352, 19, 35, 13)) {
        s.padKey = kKeyJumpForward;
        s.padKeyTicks = kRightPadTicks;
    } else {
        s.indexPadShown = 0;
        s.trackNumberTimer = 0;
        s.trackNumberShown = 0;
    }
}
