#include "skin/index_pad.h"

#include "playback/index_points.h"
#include "skin/skin_glyphs.h"
#include "skin/skin_sheets.h"

namespace {
constexpr int kKeyBack = 13;
constexpr int kKeyNext = 14;
constexpr int kKeyEnter = 15;
constexpr int kKeyErase = 16;

// Where key k (1..16) lies on the panel; its lit look is 100 rows below on
// the pad's art at (520, 11), i.e. the same place shifted by (207, 100).
struct PadKey {
    int x, y, width, height;
};
constexpr PadKey kKeys[17] = {
    {0, 0, 0, 0}, // no key 0
    {316, 59, 13, 11}, {330, 59, 13, 11}, {344, 59, 13, 11}, // 1 2 3
    {316, 47, 13, 11}, {330, 47, 13, 11}, {344, 47, 13, 11}, // 4 5 6
    {316, 35, 13, 11}, {330, 35, 13, 11}, {344, 35, 13, 11}, // 7 8 9
    {316, 71, 13, 11}, {330, 71, 13, 11}, {344, 71, 13, 11}, // 0 +10 CL
    {316, 19, 35, 13},                                       // - BACK
    {352, 19, 35, 13},                                       // NEXT +
    {358, 55, 29, 15},                                       // ENTER
    {358, 71, 29, 11},                                       // ERASE
};
constexpr int kArtShiftX = 520 - 313;
constexpr int kDisplayX[3] = {361, 369, 377};
constexpr int kDisplayY = 37;
// A timed number shows for 9 of every 15 compositions.
constexpr int kBlinkPeriod = 15;
constexpr int kBlinkShown = 8;

void RunKeyAction(PlayerState& s, MediaDevice& device, IndexStore& index)
{
    switch (s.padKey) {
    case kKeyEnter:
        AddPoint(s, device, index);
        UpdateBounds(s, index);
        break;
    case kKeyErase:
        DeletePoint(s, index);
        UpdateBounds(s, index);
        break;
    case kKeyNext: JumpForward(s, device, index); break;
    case kKeyBack: JumpBack(s, device, index); break;
    default: break; // digit keys act on the press
    }
    s.padKey = -1;
    s.padKeyTicks = 0;
}

void DrawPressedKey(SkinSheets& sheets, const PlayerState& s)
{
    if (s.padKey < 1 || s.padKey > 16)
        return;
    const PadKey& k = kKeys[s.padKey];
    sheets.PutRegion(SkinSheets::kSource, k.x, k.y, k.x + kArtShiftX, k.y + 100, k.width, k.height);
}

void DrawDisplay(SkinSheets& sheets, PlayerState& s)
{
    int number = 0;
    const GlyphStrip* strip = &kPadRedDigits;
    if (s.typedNumberTimer >= 2) {
        s.typedNumberTimer -= 1;
        if (s.typedNumberTimer % kBlinkPeriod > kBlinkShown)
            return;
        number = s.typedNumber;
        strip = &kPadGreenDigits;
    } else if (s.trackNumberTimer >= 2) {
        s.trackNumberTimer -= 1;
        if (s.trackNumberTimer % kBlinkPeriod > kBlinkShown)
            return;
        number = s.trackNumberShown;
    } else {
        s.typedNumber = 0;
        number = s.indexNumber;
    }
    PutThreeDigits(sheets, *strip, number, kDisplayX, kDisplayY);
}
} // namespace

void DrawIndexPad(SkinSheets& sheets, PlayerState& s, MediaDevice& device, IndexStore& index)
{
    sheets.PutRegion(SkinSheets::kSource, 313, 11, 520, 11, 77, 74);
    if (s.padKey >= 0) {
        DrawPressedKey(sheets, s);
        // The mouse marks a press 1; the action waits for the release (2) or
        // a right-button press (3).
        if (s.padKeyTicks > 1)
            RunKeyAction(s, device, index);
    }
    DrawDisplay(sheets, s);
}
