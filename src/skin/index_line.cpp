#include "skin/index_line.h"

#include "skin/skin_sheets.h"

#include <algorithm>
#include <string>

namespace {
constexpr std::ptrdiff_t kRowBytes = SkinImage::kWidth * 3;
// Text canvas rows: the caption printed here, the small second title line
// printed with the titles.
constexpr int kCaptionRow = 60;
constexpr int kSmallTitleRow = 80;
// The widths the index line is centred in.
constexpr int kLcdLineWidth = 144;
constexpr int kStripX = bar::kTopStrip.x;
constexpr int kStripWidth = bar::kTopStrip.width;
constexpr int kStripLineWidth = 234;
constexpr int kStripHeight = bar::kTopStrip.height;
constexpr int kStripPanelY = bar::kSecondPanelY; // second panel: the strip's dark ground
constexpr int kStripScratchY = kStripPanelY + bar::kLitRows; // lit: the glyph colour

std::uint8_t* Row(SkinImage& canvas, int y) { return canvas.TopRowAddress() - y * kRowBytes; }
const std::uint8_t* Row(const SkinImage& canvas, int y)
{
    return canvas.TopRowAddress() - y * kRowBytes;
}

// The caption at the cursor; "index list" is the caption lines of the file.
std::string CaptionAt(const PlayerState& s, const IndexStore& index)
{
    if (index.titleLines.empty())
        return std::string();
    const int last = static_cast<int>(index.titleLines.size()) - 1;
    return index.titleLines[std::clamp(s.points.indexPointCursor, 0, last)];
}

int MeasureIndexLine(SkinSheets& sheets, const PlayerState& s, const IndexStore& index)
{
    // Without captions the line is the small second title line, only read:
    // the bar is not composed again for it.
    if (s.points.indexPointTimes[0] != 0) {
        const SkinImage& text = sheets.TextToRead();
        return text.MeasureInkEnd(Row(text, 86));
    }
    SkinImage& text = sheets.Text();
    // Rows 0-19 are clean paper: wipe the old caption with them.
    text.CopyRegion(Row(text, kCaptionRow), SkinImage::kWidth, 0, 0, SkinImage::kWidth, 20);
    text.PrintText(CaptionAt(s, index) + " |", 10, 0, 64);
    return text.MeasureInkEnd(Row(text, 66));
}

// The position knob over the strip, as far faded in as the bar step left it.
void DrawFadedKnob(SkinSheets& sheets, const PlayerState& s)
{
    sheets.FadeInRegion(SkinSheets::kSource, s.bar.positionKnobX + 62, 4, 412, 30, 23, 11,
                        s.bar.knobFade);
}
} // namespace

void RefreshBand(SkinSheets& sheets)
{
    sheets.PutRegion(SkinSheets::kSource, kLcdX, kBandY, kLcdX, kBandY, kLcdWidth, kLcdHeight);
}

void PutLcdText(SkinSheets& sheets, int row, int column, int count, int x)
{
    if (count <= 0)
        return;
    sheets.PutRegionSkipBlack(SkinSheets::kText, x, kBandY, column, row, count, kLcdHeight);
    sheets.PutRegionSkipWhite(SkinSheets::kCanvas, x, kLcdY, x, kBandY, count, kLcdHeight);
}

void PrepareIndexLine(SkinSheets& sheets, PlayerState& s, const IndexStore& index)
{
    if (s.points.indexDisplayDirty <= 0)
        return;
    if (s.points.indexDisplayDirty == 1 && sheets.TextToRead().Loaded()) {
        const int width = MeasureIndexLine(sheets, s, index) - 2;
        s.bar.indexLineLeft = width < kLcdLineWidth ? (kLcdLineWidth - width) / 2 : 0;
        s.bar.indexLineShown = std::min(width, kLcdLineWidth);
        s.bar.stripLineLeft = width < kStripLineWidth ? (kStripLineWidth - width) / 2 : 0;
        s.bar.stripLineShown = std::min(width, kStripLineWidth);
    }
    s.points.indexDisplayDirty -= 1;
}

void DrawIndexLineInLcd(SkinSheets& sheets, const PlayerState& s)
{
    RefreshBand(sheets);
    // A line centred in the 144 columns can stand up to three columns wider
    // than the window; it is cut at the window's edge.
    const int left = std::max(s.bar.indexLineLeft, 0);
    const int shown = std::min(s.bar.indexLineShown, kLcdWidth - left);
    PutLcdText(sheets, kCaptionRow, 0, shown, kLcdX + left);
}

void DrawTopStrip(SkinSheets& sheets, const PlayerState& s)
{
    const int row = s.points.indexPointTimes[0] != 0 ? kSmallTitleRow : kCaptionRow;
    const int x = kStripX + std::max(s.bar.stripLineLeft, 0);
    const int shown = std::min(s.bar.stripLineShown, kStripWidth);
    // The glyphs take the lit strip's colour and stand on the dark one.
    for (int y : {kStripScratchY, kStripPanelY})
        sheets.PutRegion(SkinSheets::kSource, kStripX, y, kStripX, y, kStripWidth, kStripHeight);
    if (shown > 0) {
        sheets.PutRegionSkipBlack(SkinSheets::kText, x, kStripScratchY, 0, row, shown,
                                  kStripHeight);
        sheets.PutRegionSkipWhite(SkinSheets::kCanvas, x, kStripPanelY, x, kStripScratchY, shown,
                                  kStripHeight);
    }
    sheets.PutRegion(SkinSheets::kCanvas, kStripX, 0, kStripX, kStripPanelY, kStripWidth,
                     kStripHeight);
    DrawFadedKnob(sheets, s);
}
