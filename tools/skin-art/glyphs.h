#pragma once

#include "canvas.h"
#include "theme.h"

// Display glyphs: seven-segment digits in cells of any size, and the unit
// letters of the time display.
namespace art {

// Segment bits a..g; kMinusSegments lights only the middle bar.
constexpr int kMinusSegments = 1 << 6;
int DigitSegments(int digit);

struct SegmentStyle {
    int thickness = 1;
    QRgb on = 0;
    QRgb ghost = 0; // unlit segments; equal to the background to hide them
};

// Segments in the w x h cell at (x, y); the cell's background is untouched.
void DrawSegments(Canvas& canvas, int x, int y, int w, int h, int segments,
                  const SegmentStyle& style);

// One cell of a display glyph strip: background, then digits 0-9 (0..9),
// minus (10) and the unit letters H, M, S (11..13).
void DrawDisplayGlyph(Canvas& canvas, int x, int y, int w, int h, int index, const Theme& theme);

} // namespace art
