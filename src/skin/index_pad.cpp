/*
 * Draws the index key pad: the pad art, then the held key in its pressed look, then, when lit, the
 * three-digit display in green or red.
 */
#include "skin/index_pad.h"

#include "skin/bar_layout.h"
#include "skin/skin_glyphs.h"
#include "skin/skin_sheets.h"

namespace {
constexpr int kDisplayX[3] = {361, 369, 377};
constexpr int kDisplayY = 37;

void DrawPressedKey(SkinSheets& sheets, const PlayerState& s)
{
    // Only padKey values 1..kKeyCount pick a key from kKeys; any other value draws no pressed key.
    if (s.bar.padKey < 1 || s.bar.padKey > pad::kKeyCount)
        return;
    const pad::KeyRect& k = pad::kKeys[s.bar.padKey];
    sheets.PutRegion(SkinSheets::kSource, k.x, k.y, k.x + pad::kKeyLookShift.x,
                     k.y + pad::kKeyLookShift.y, k.width, k.height);
}
} // namespace

void DrawIndexPad(SkinSheets& sheets, const PlayerState& s)
{
    sheets.PutRegion(SkinSheets::kSource, pad::kPanel.x, pad::kPanel.y, pad::kLook.x, pad::kLook.y,
                     pad::kPanel.width, pad::kPanel.height);
    if (s.bar.padKey >= 0)
        DrawPressedKey(sheets, s);
    if (s.bar.padDisplayLit) {
        const GlyphStrip& strip = s.bar.padDisplayGreen ? kPadGreenDigits : kPadRedDigits;
        PutThreeDigits(sheets, strip, s.bar.padDisplayNumber, kDisplayX, kDisplayY);
    }
}
