#include "skin/index_pad.h"

#include "skin/bar_layout.h"
#include "playback/index_points.h"
#include "skin/skin_glyphs.h"
#include "skin/skin_sheets.h"

namespace {
constexpr int kDisplayX[3] = {361, 369, 377};
constexpr int kDisplayY = 37;
// A timed number shows for 9 of every 15 compositions.
constexpr int kBlinkPeriod = 15;
constexpr int kBlinkShown = 8;

void RunKeyAction(PlayerState& s, MediaDevice& device, IndexStore& index)
{
    switch (s.bar.padKey) {
    case pad::kAddPoint:
        AddPoint(s, device, index);
        UpdateBounds(s, index);
        break;
    case pad::kDeletePoint:
        DeletePoint(s, index);
        UpdateBounds(s, index);
        break;
    case pad::kJumpForward: JumpForward(s, device, index); break;
    case pad::kJumpBack: JumpBack(s, device, index); break;
    default: break; // digit keys act on the press
    }
    s.bar.padKey = -1;
    s.bar.padKeyTicks = 0;
}

void DrawPressedKey(SkinSheets& sheets, const PlayerState& s)
{
    if (s.bar.padKey < 1 || s.bar.padKey > pad::kKeyCount)
        return;
    const pad::KeyRect& k = pad::kKeys[s.bar.padKey];
    sheets.PutRegion(SkinSheets::kSource, k.x, k.y, k.x + pad::kKeyLookShift.x,
                     k.y + pad::kKeyLookShift.y, k.width, k.height);
}

void DrawDisplay(SkinSheets& sheets, PlayerState& s)
{
    int number = 0;
    const GlyphStrip* strip = &kPadRedDigits;
    if (s.points.typedNumberTimer >= 2) {
        s.points.typedNumberTimer -= 1;
        if (s.points.typedNumberTimer % kBlinkPeriod > kBlinkShown)
            return;
        number = s.points.typedNumber;
        strip = &kPadGreenDigits;
    } else if (s.points.trackNumberTimer >= 2) {
        s.points.trackNumberTimer -= 1;
        if (s.points.trackNumberTimer % kBlinkPeriod > kBlinkShown)
            return;
        number = s.points.trackNumberShown;
    } else {
        s.points.typedNumber = 0;
        number = s.points.indexNumber;
    }
    PutThreeDigits(sheets, *strip, number, kDisplayX, kDisplayY);
}
} // namespace

void DrawIndexPad(SkinSheets& sheets, PlayerState& s, MediaDevice& device, IndexStore& index)
{
    sheets.PutRegion(SkinSheets::kSource, pad::kPanel.x, pad::kPanel.y, pad::kLook.x, pad::kLook.y,
                     pad::kPanel.width, pad::kPanel.height);
    if (s.bar.padKey >= 0) {
        DrawPressedKey(sheets, s);
        // The mouse marks a press 1; the action waits for the release (2) or
        // a right-button press (3).
        if (s.bar.padKeyTicks > 1)
            RunKeyAction(s, device, index);
    }
    DrawDisplay(sheets, s);
}
