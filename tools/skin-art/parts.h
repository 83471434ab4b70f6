#pragma once

#include "canvas.h"
#include "theme.h"

// The small pieces of the sheet beside the panels: display glyphs, knobs,
// the finger ball, the index key pad and the product badge. Each painter
// draws at its place in the 640 x 400 sheet.
namespace art {

void PaintDisplayGlyphs(Canvas& sheet, const Theme& theme);
void PaintTinyDigits(Canvas& sheet, const Theme& theme);
void PaintPadDigits(Canvas& sheet, const Theme& theme);
void PaintKnobs(Canvas& sheet, const Theme& theme);
void PaintBall(Canvas& sheet, const Theme& theme);
void PaintKeyPad(Canvas& sheet, const Theme& theme);
void PaintBadge(Canvas& sheet, const Theme& theme);

// The white text canvas with its maker's mark in the corner.
Canvas PaintTextCanvas();

} // namespace art
