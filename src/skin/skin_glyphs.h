#pragma once

#include "skin/skin_sheets.h"

#include <algorithm>

// The glyph strips beside the panels on the skin sheet: digits 0-9 side by
// side from x = 412, on the LCD strips followed by a minus sign and the
// letters H, M and S.
struct GlyphStrip {
    int y;     // top row of the strip
    int pitch; // from one glyph to the next
    int width; // of one glyph
    int height;
    int count; // glyphs in the strip
};

constexpr int kGlyphStripX = 412;
constexpr int kGlyphMinus = 10;
constexpr int kGlyphH = 11;
constexpr int kGlyphM = 12;
constexpr int kGlyphS = 13;

constexpr GlyphStrip kTimeGlyphs{0, 7, 6, 13, 14};    // the LCD time
constexpr GlyphStrip kNumberGlyphs{15, 7, 6, 11, 14}; // TOTAL-TRACK and the zoom per cent
constexpr GlyphStrip kTinyDigits{65, 5, 4, 5, 10};    // MP3 rates
constexpr GlyphStrip kPadRedDigits{70, 7, 7, 15, 10}; // the pad display
constexpr GlyphStrip kPadGreenDigits{85, 7, 7, 15, 10};

// Puts one glyph at (x, y). A glyph number outside the strip is held at its
// ends, so a bad digit never reads a neighbouring part of the sheet.
inline void PutGlyph(SkinSheets& sheets, const GlyphStrip& strip, int glyph, int x, int y,
                     bool skipWhite = false)
{
    glyph = std::clamp(glyph, 0, strip.count - 1);
    const int sx = kGlyphStripX + strip.pitch * glyph;
    const int w = strip.width, h = strip.height;
    if (skipWhite)
        sheets.PutRegionSkipWhite(SkinSheets::kSource, x, y, sx, strip.y, w, h);
    else
        sheets.PutRegion(SkinSheets::kSource, x, y, sx, strip.y, w, h);
}

// Three digits of value at xs. Three digits hold no more than 999, so a
// larger count shows 999 (not 934 for 1234, which reads as another count);
// a negative value shows 000.
inline void PutThreeDigits(SkinSheets& sheets, const GlyphStrip& strip, int value,
                           const int (&xs)[3], int y)
{
    value = std::clamp(value, 0, 999);
    PutGlyph(sheets, strip, value / 100, xs[0], y);
    PutGlyph(sheets, strip, value / 10 % 10, xs[1], y);
    PutGlyph(sheets, strip, value % 10, xs[2], y);
}
