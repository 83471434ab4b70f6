/*
 * Reprints the two title lines on the text canvas over freshly erased bands and records how far
 * each line's ink runs, so the marquee knows how wide a line it is scrolling.
 */
#include "skin/title_text.h"

#include "skin/skin_image.h"

namespace {
constexpr std::ptrdiff_t kRowBytes = SkinImage::kWidth * 3;

std::uint8_t* Row(SkinImage& canvas, int y) { return canvas.TopRowAddress() - y * kRowBytes; }
} // namespace

void RenderTitleText(SkinImage& canvas, PlayerState& s, const std::string& line1,
                     const std::string& line2)
{
    if (!canvas.Loaded())
        return;
    // Rows 0-19 are clean paper: copied over the old lines to erase them.
    for (int y : {20, 40, 80})
        canvas.CopyRegion(Row(canvas, y), SkinImage::kWidth, 0, 0, SkinImage::kWidth, 20);

    canvas.PrintText(line1, 12, 0, 24);
    // The stored width is the ink end less 4, so a blank line measured at 1 stores -3, which
    // MarqueeTitleWidth clamps to 0.
    s.bar.titleTextWidths[0] = canvas.MeasureInkEnd(Row(canvas, 30)) - 4;

    canvas.PrintText(line2, 12, 0, 44);
    canvas.PrintText(line2, 10, 0, 84);
    s.bar.titleTextWidths[1] = canvas.MeasureInkEnd(Row(canvas, 50)) - 4;
}
