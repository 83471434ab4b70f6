#include "glyphs.h"

#include "pixel_font.h"

namespace art {

int DigitSegments(int digit)
{
    // Bits: a top, b upper right, c lower right, d bottom, e lower left,
    // f upper left, g middle.
    static const int kTable[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    return digit >= 0 && digit <= 9 ? kTable[digit] : 0;
}

void DrawSegments(Canvas& canvas, int x, int y, int w, int h, int segments,
                  const SegmentStyle& style)
{
    const int t = style.thickness;
    const int midTop = (h - t) / 2;         // first row of the middle bar
    const int left = x, right = x + w - t;  // first column of each side bar
    const int hx0 = x + 1, hx1 = x + w - 2; // horizontal bars leave the corners open
    auto bar = [&](int bit, int x0, int x1, int y0, int y1) {
        const QRgb c = (segments & (1 << bit)) ? style.on : style.ghost;
        for (int yy = y0; yy <= y1; ++yy)
            canvas.HLine(x0, x1, yy, c);
    };
    // Vertical bars first, horizontal bars over them.
    bar(1, right, right + t - 1, y + t, y + midTop - 1);
    bar(2, right, right + t - 1, y + midTop + t, y + h - t - 1);
    bar(4, left, left + t - 1, y + midTop + t, y + h - t - 1);
    bar(5, left, left + t - 1, y + t, y + midTop - 1);
    bar(0, hx0, hx1, y, y + t - 1);
    bar(6, hx0, hx1, y + midTop, y + midTop + t - 1);
    bar(3, hx0, hx1, y + h - t, y + h - 1);
}

void DrawDisplayGlyph(Canvas& canvas, int x, int y, int w, int h, int index, const Theme& theme)
{
    canvas.Fill(QRect(x, y, w, h), theme.glass);
    SegmentStyle style;
    style.on = theme.vfd;
    style.ghost = theme.vfdGhost;
    if (index >= 0 && index <= 9) {
        DrawSegments(canvas, x, y, w, h, DigitSegments(index), style);
    } else if (index == 10) {
        DrawSegments(canvas, x, y, w, h, kMinusSegments, style);
    } else if (index >= 11 && index <= 13) {
        // Unit letters sit on the baseline, half the height of a digit.
        static const char kLetters[] = "HMS";
        const char text[2] = {kLetters[index - 11], '\0'};
        const int tw = TextWidth(Font::Small, text);
        DrawText(canvas, x + (w - tw) / 2, y + h - FontHeight(Font::Small), text, theme.vfd,
                 Font::Small);
    }
}

} // namespace art
