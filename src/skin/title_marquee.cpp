#include "skin/title_marquee.h"

#include "skin/index_line.h"
#include "skin/skin_sheets.h"

#include <algorithm>

namespace {
constexpr int kGap = 50;      // plain LCD between the end of the title and its repeat
constexpr int kScrollStep = 4; // pixels per step
constexpr int kStepTicks = 4;  // compositions between steps, less one

void StepScroll(PlayerState& s)
{
    if (s.titleStepTicks <= kStepTicks || s.playListCount == 0)
        return;
    if (s.zoomPercentTimer > 0)
        s.zoomPercentTimer -= 1;
    if (s.titleScrollStarted == 0) {
        // The first step brings the title in from the right edge.
        s.titleScrollStarted = 1;
        s.titleScrollX = -kLcdWidth;
    }
    s.titleScrollX += kScrollStep;
    s.titleStepTicks = 0;
}

// The title line scrolled by titleScrollX: from the offset on, the title,
// the gap and the title again, as far as the window reaches.
void DrawScrollingTitle(SkinSheets& sheets, PlayerState& s)
{
    const int line = std::clamp(s.titleLine, 0, 2);
    const int row = 20 * line + 20;
    const int width = std::clamp(s.titleTextWidths[line], 0, SkinImage::kWidth);
    const int scroll = s.titleScrollX;
    const int right = kLcdX + kLcdWidth;

    RefreshBand(sheets);
    if (scroll <= 0) {
        // Entering from the right.
        const int x = kLcdX - scroll;
        const int room = scroll + kLcdWidth;
        if (room < width) {
            PutLcdText(sheets, row, 0, room, x);
        } else {
            PutLcdText(sheets, row, 0, width, x);
            const int repeatX = x + width + kGap;
            if (right >= repeatX)
                PutLcdText(sheets, row, 0, std::min(right - repeatX, width), repeatX);
        }
    } else {
        const int left = width - scroll; // text columns still to show
        if (left >= kLcdWidth) {
            PutLcdText(sheets, row, scroll, kLcdWidth, kLcdX);
        } else {
            PutLcdText(sheets, row, scroll, left, kLcdX);
            const int shown = std::max(left, 0);
            const int gap = kLcdWidth - shown;
            if (gap > kGap)
                PutLcdText(sheets, row, 0, std::min(gap - kGap, width), kLcdX + shown + kGap);
        }
    }
    // Past the end the scroll continues from where the repeat stood.
    if (s.titleScrollX >= width)
        s.titleScrollX = -kGap;
}
} // namespace

void DrawTitleMarquee(SkinSheets& sheets, PlayerState& s, const IndexStore& index)
{
    // An entry only selected while no file is open has no title printed:
    // the glass shows its track number alone.
    if (s.selectionPending >= 1)
        return;
    StepScroll(s);
    if (s.titleLine == 1)
        sheets.PutLit(61, 22, 30, 5); // TITLE
    if (s.titleLine < 2 || s.indexTitlesLoaded == 0)
        DrawScrollingTitle(sheets, s);

    UpdateIndexLine(sheets, s, index);
    const bool captions = s.indexPointTimes[0] == 0;
    if (s.titleLine == 2 && captions)
        DrawIndexLineInLcd(sheets, s);
    if (s.titleInTopStrip == 1)
        DrawTopStrip(sheets, s);
}
