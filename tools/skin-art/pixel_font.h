#pragma once

#include "canvas.h"

#include <string_view>

// Hand-drawn bitmap fonts: panel labels must stay crisp at 1:1, which no
// outline font manages at five pixels.
namespace art {

enum class Font {
    Small, // 5 rows: silkscreen labels and display marks
    Flat,  // 4 rows: the captions squeezed above the display's numbers
    Large, // 7 rows: key pad digits and the display's unit letters
};

int FontHeight(Font font);
int TextWidth(Font font, std::string_view text);
// Top-left of the text at (x, y); returns the x after the last glyph.
int DrawText(Canvas& canvas, int x, int y, std::string_view text, QRgb color, Font font);
// Centred in box (odd spare pixels go right and down).
void DrawTextCentered(Canvas& canvas, const QRect& box, std::string_view text, QRgb color,
                      Font font);

} // namespace art
