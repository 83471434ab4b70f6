#include "skin/index_pad.h"

#include "skin/bar_layout.h"
#include "skin/skin_glyphs.h"
#include "skin/skin_sheets.h"

namespace {
// A key's pressed look lies on the pad's art in the sheet, the same place
// shifted by (207, 100).
constexpr int kArtShiftX = 520 - 313;
constexpr int kDisplayX[3] = {361, 369, 377};
constexpr int kDisplayY = 37;

void DrawPressedKey(SkinSheets& sheets, const PlayerState& s)
{
    if (s.bar.padKey < 1 || s.bar.padKey > pad::kKeyCount)
        return;
    const pad::KeyRect& k = pad::kKeys[s.bar.padKey];
    sheets.PutRegion(SkinSheets::kSource, k.x, k.y, k.x + kArtShiftX, k.y + 100, k.width, k.height);
}
} // namespace

void DrawIndexPad(SkinSheets& sheets, const PlayerState& s)
{
    sheets.PutRegion(SkinSheets::kSource, 313, 11, 520, 11, 77, 74);
    if (s.bar.padKey >= 0)
        DrawPressedKey(sheets, s);
    if (s.bar.padDisplayLit != 0) {
        const GlyphStrip& strip = s.bar.padDisplayGreen != 0 ? kPadGreenDigits : kPadRedDigits;
        PutThreeDigits(sheets, strip, s.bar.padDisplayNumber, kDisplayX, kDisplayY);
    }
}
