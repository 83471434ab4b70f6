/*
 * Draws the LCD readouts by copying glyphs from the skin's source sheet. DrawLcdNumbers shows
 * exactly one readout and tests for it in order, returning early at each: the track label while
 * its timer runs, then the zoom per cent, then the speed label, and otherwise TOTAL-TRACK.
 * DrawLcdTime gets its value from LcdTimeShown. It then draws that value, by the same mode, as an
 * eight-digit counter or as an h/m/s clock.
 */
#include "skin/lcd_readout.h"

#include "skin/skin_glyphs.h"
#include "skin/skin_sheets.h"
#include "skin/track_label.h"

#include <algorithm>

namespace {
constexpr int kNumbersY = 57;
constexpr int kTimeY = 55;
constexpr int kTotalX[3] = {68, 76, 84};
constexpr int kTrackX[3] = {100, 108, 116};
constexpr int kCounterDigits = 8;
// Eight digits hold values up to this, and LcdTimeShown clamps the counter to it, so DrawCounter
// never drops a high digit.
constexpr int kCounterMax = 99999999;

void DrawClock(SkinSheets& sheets, long long seconds)
{
    // One glyph for the hours: ten hours or more show 9.
    const int hours = static_cast<int>(std::min(seconds / 3600, 9LL));
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int secs = static_cast<int>(seconds % 60);
    // Eight glyphs are placed 8 pixels apart from x 136; for example, 3725 seconds gives 1 H 0 2 M
    // 0 5 S.
    const int glyphs[] = {hours,   kGlyphH,   minutes / 10, minutes % 10,
                          kGlyphM, secs / 10, secs % 10,    kGlyphS};
    int x = 136;
    for (int glyph : glyphs) {
        PutGlyph(sheets, kTimeGlyphs, glyph, x, kTimeY);
        x += 8;
    }
}

void DrawCounter(SkinSheets& sheets, const PlayerState& s, long long value)
{
    // Digits are drawn right to left with leading zeros, so 1234 shows as 00001234, with the last
    // digit at x 192.
    for (int i = kCounterDigits - 1; i >= 0; --i) {
        PutGlyph(sheets, kTimeGlyphs, static_cast<int>(value % 10), 136 + 8 * i, kTimeY, true);
        value /= 10;
    }
    // CNT and ms when the device counts milliseconds, else CNT FRAME.
    if (s.media.lengthFrames == s.media.lengthMs) {
        sheets.PutLit(bar::kMarkCount);
        sheets.PutLit(bar::kMarkMs);
    } else {
        sheets.PutLit(bar::kMarkFrame);
    }
}
} // namespace

void DrawLcdNumbers(SkinSheets& sheets, const PlayerState& s)
{
    if (s.bar.trackLabelTimer > 0) {
        DrawTrackLabel(sheets);
        return;
    }
    if ((s.bar.zoomPercentPinned || s.video.zoomPercentTimer > 0) && s.video.zoomPercent != 0) {
        PutThreeDigits(sheets, kNumberGlyphs, s.video.zoomPercent, kTrackX, kNumbersY);
        sheets.PutLit(bar::kZoomCaption);
        sheets.PutLit(bar::kPercentSign);
        return;
    }
    if (s.transport.speedPercent != 100) {
        DrawSpeedLabel(sheets);
        return;
    }
    PutThreeDigits(sheets, kNumberGlyphs, s.list.playListCount(), kTotalX, kNumbersY);
    PutGlyph(sheets, kNumberGlyphs, kGlyphMinus, 92, kNumbersY);
    // currentIndex counts from 0, so 12 tracks at index 2 show 012-003, and an empty list shows
    // 000-000.
    const int track = s.list.playListCount() == 0 ? 0 : s.list.currentIndex + 1;
    PutThreeDigits(sheets, kNumberGlyphs, track, kTrackX, kNumbersY);
}

long long LcdTimeShown(const PlayerState& s, int position)
{
    switch (s.settings.timeDisplayMode) {
    case time_display::kCounter: return std::clamp(position, 0, kCounterMax);
    case time_display::kElapsed: return std::max(position / 1000, 0);
    case time_display::kRemaining:
        // Wide: a length near the top of int less a negative reply must not wrap.
        return std::max((static_cast<long long>(s.media.lengthMs) - position) / 1000, 0LL);
    default: return 0;
    }
}

void DrawLcdTime(SkinSheets& sheets, const PlayerState& s, int position)
{
    const long long shown = LcdTimeShown(s, position);
    switch (s.settings.timeDisplayMode) {
    case time_display::kCounter: DrawCounter(sheets, s, shown); break;
    case time_display::kElapsed: DrawClock(sheets, shown); break;
    case time_display::kRemaining:
        DrawClock(sheets, shown);
        // The minus sits one glyph pitch left of the clock's first glyph at 136.
        PutGlyph(sheets, kTimeGlyphs, kGlyphMinus, 128, kTimeY);
        break;
    default: break;
    }
}
