#include "skin/title_marquee.h"

#include "skin/index_line.h"
#include "skin/skin_sheets.h"

#include <algorithm>

namespace {
// The title line scrolled by titleScrollX: from the offset on, the title,
// the gap and the title again, as far as the window reaches.
void DrawScrollingTitle(SkinSheets& sheets, const PlayerState& s)
{
    const int row =
        20 * std::clamp(s.bar.titleLine, title_line::kFileName, title_line::kCaption) + 20;
    const int width = MarqueeTitleWidth(s);
    const int scroll = s.bar.titleScrollX;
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
            const int repeatX = x + width + kMarqueeGap;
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
            if (gap > kMarqueeGap)
                PutLcdText(sheets, row, 0, std::min(gap - kMarqueeGap, width),
                           kLcdX + shown + kMarqueeGap);
        }
    }
}
} // namespace

int MarqueeTitleWidth(const PlayerState& s)
{
    return std::clamp(s.bar.titleTextWidths[std::clamp(s.bar.titleLine, title_line::kFileName,
                                                       title_line::kCaption)],
                      0, SkinImage::kWidth);
}

void DrawTitleMarquee(SkinSheets& sheets, const PlayerState& s)
{
    // An entry only selected while no file is open has no title printed:
    // the glass shows its track number alone.
    if (s.list.selectionPending)
        return;
    if (s.bar.titleLine == title_line::kTag)
        sheets.PutLit(bar::kMarkTitle);
    if (s.bar.titleLine < title_line::kCaption || !s.points.indexTitlesLoaded)
        DrawScrollingTitle(sheets, s);

    const bool captions = s.points.indexPointTimes[0] == 0;
    if (s.bar.titleLine == title_line::kCaption && captions)
        DrawIndexLineInLcd(sheets, s);
    if (s.settings.titleInTopStrip)
        DrawTopStrip(sheets, s);
}
