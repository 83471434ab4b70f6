#include "skin/track_label.h"

#include "skin/index_line.h"
#include "skin/skin_sheets.h"

namespace {
constexpr std::ptrdiff_t kRowBytes = SkinImage::kWidth * 3;
// Text canvas rows 100-119 hold the label; rows 0-19 are clean paper.
constexpr int kLabelRow = 100;
constexpr int kSpeedRow = 120;
constexpr int kPaperRow = 0;
constexpr int kRows = 20;
// The LCD's numbers, from the TOTAL count to the per-cent sign.
constexpr int kLabelX = 66;
constexpr int kLabelWidth = 63;
constexpr int kLabelY = 52;
constexpr int kInkTop = 2; // the first row of the printed line that holds ink
constexpr int kLabelHeight = 14;

bool PrintLabel(SkinImage& text, const std::string& label, int row)
{
    if (!text.Loaded())
        return false;
    text.CopyRegion(text.TopRowAddress() - row * kRowBytes, SkinImage::kWidth, 0, kPaperRow,
                    SkinImage::kWidth, kRows);
    text.PrintText(label, 10, 0, row + 4);
    return true;
}

void DrawLabel(SkinSheets& sheets, int row)
{
    // As the marquee: the glyphs take the band's green, the paper stays dark.
    RefreshBand(sheets);
    sheets.PutRegionSkipBlack(SkinSheets::kText, kLabelX, kBandY, 0, row + kInkTop, kLabelWidth,
                              kLabelHeight);
    sheets.PutRegionSkipWhite(SkinSheets::kCanvas, kLabelX, kLabelY, kLabelX, kBandY, kLabelWidth,
                              kLabelHeight);
}
} // namespace

void PrintTrackLabel(SkinImage& text, const std::string& label)
{
    PrintLabel(text, label, kLabelRow);
}

void DrawTrackLabel(SkinSheets& sheets) { DrawLabel(sheets, kLabelRow); }

bool PrintSpeedLabel(SkinImage& text, const std::string& label)
{
    return PrintLabel(text, label, kSpeedRow);
}

void DrawSpeedLabel(SkinSheets& sheets) { DrawLabel(sheets, kSpeedRow); }
