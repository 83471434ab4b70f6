/*
 * Builds one frame of the control bar, and the fingerprint that tells whether a new frame is
 * needed at all. DrawSkin copies the clean panel from the source sheet onto the canvas, lets each
 * drawing piece paint over it in a fixed order, and presents the canvas into the frame.
 * BarLook::Of packs the sheets' generation and every state value those pieces read into a fixed
 * array of up to kCapacity numbers. A caller can then compare two looks and skip composing when
 * they are equal.
 */
#include "skin/draw_skin.h"

#include "skin/jog_panel.h"
#include "skin/lcd_readout.h"
#include "skin/panel_lamps.h"
#include "skin/product_badge.h"
#include "skin/skin_sheets.h"
#include "skin/title_marquee.h"

#include <QtGlobal>

#include <algorithm>

void DrawSkin(SkinSheets& sheets, const PlayerState& s, QImage& frame)
{
    // Every frame starts from the clean panel; each later piece paints over
    // the earlier ones.
    sheets.PutRegion(SkinSheets::kSource, 0, 0, 0, 0, 406, 93);
    DrawPanelLamps(sheets, s);
    DrawJogPanel(sheets, s);
    DrawSearchMeter(sheets, s);
    DrawLateLamps(sheets, s);
    DrawKnobs(sheets, s);
    DrawLcdNumbers(sheets, s);
    DrawLcdTime(sheets, s, s.bar.lcdPosition);
    DrawTitleMarquee(sheets, s);
    DrawProductBadge(sheets, s);
    DrawInactiveLogo(sheets, s);
    // Present runs last, so the frame only ever receives the finished canvas.
    sheets.Canvas().Present(frame);
}

void BarLook::Add(long long value)
{
    // count_ is the index of the next free slot, and the check comes before the write, so
    // values_[kCapacity] is never touched.
    if (count_ >= kCapacity)
        qFatal("BarLook: more than %d values; raise kCapacity", kCapacity);
    values_[count_++] = value;
}

// Only the first count_ slots are compared. Looks with different counts are unequal even when
// their common prefix matches.
bool BarLook::operator==(const BarLook& other) const
{
    return count_ == other.count_ && std::equal(values_, values_ + count_, other.values_);
}

BarLook BarLook::Of(const PlayerState& s, const SkinSheets& sheets)
{
    BarLook look;
    // The generation goes in first, so a different Generation() value alone makes two looks differ
    // even when the player state is the same.
    look.Add(static_cast<long long>(sheets.Generation()));
    const Transport& t = s.transport;
    for (long long v : {(long long)t.abRepeatState, (long long)t.mediaClosed, (long long)t.paused,
                        (long long)t.searchLevel, (long long)t.frameStep})
        look.Add(v);
    const OpenMedia& m = s.media;
    for (long long v :
         {(long long)m.isMp3, (long long)m.audioRates, (long long)m.bitrateKbps,
          (long long)m.sampleRateKhz, (long long)m.lengthMs, (long long)m.lengthFrames})
        look.Add(v);
    const Settings& o = s.settings;
    for (long long v :
         {(long long)o.randomMode, (long long)o.repeatMode, (long long)o.indexPadShown,
          (long long)o.timeDisplayMode, (long long)o.titleInTopStrip, (long long)o.badgeGone})
        look.Add(v);
    const BarView& b = s.bar;
    // Only whether each of the 20 counters is above 0 matters, so a counter ticking down from 5 to
    // 4 leaves the look unchanged.
    long long lit = 0; // a lamp shows while its counter is above 0
    // Each slot sets its own bit: slots 0 and 3 lit give 1 | 8 = 9.
    for (int slot = 0; slot < 20; ++slot)
        lit |= static_cast<long long>(b.buttonLitTicks[slot] > 0) << slot;
    look.Add(lit);
    // The LCD time enters as LcdTimeShown of the same b.lcdPosition that DrawSkin passes to
    // DrawLcdTime.
    for (long long v : {(long long)b.positionKnobX,
                        (long long)b.volumeLevel,
                        (long long)b.dialMarkPos,
                        (long long)b.ringLampShown,
                        (long long)b.ringLevel,
                        (long long)b.ringFade,
                        (long long)b.padKey,
                        (long long)b.padDisplayNumber,
                        (long long)b.padDisplayGreen,
                        (long long)b.padDisplayLit,
                        (long long)b.zoomPercentPinned,
                        LcdTimeShown(s, b.lcdPosition),
                        (long long)b.titleLine,
                        (long long)b.titleTextWidths[0],
                        (long long)b.titleTextWidths[1],
                        (long long)b.titleTextWidths[2],
                        (long long)b.titleScrollX,
                        (long long)b.indexLineLeft,
                        (long long)b.indexLineShown,
                        (long long)b.stripLineLeft,
                        (long long)b.stripLineShown,
                        (long long)b.knobFade,
                        (long long)b.badgeX,
                        (long long)b.badgeY})
        look.Add(v);
    // Timers enter only as whether they are above 0, so a countdown that is merely running does
    // not change the look.
    for (long long v :
         {(long long)s.video.zoomPercent, (long long)(s.video.zoomPercentTimer > 0),
          (long long)(s.bar.trackLabelTimer > 0), (long long)s.list.playListCount(),
          (long long)s.list.currentIndex, (long long)s.list.selectionPending,
          (long long)s.points.indexTitlesLoaded, (long long)s.points.indexPointTimes[0],
          (long long)s.windows.appActive, (long long)s.transport.speedPercent})
        look.Add(v);
    // The look now holds 53 values (1 + 5 + 6 + 6 + 1 + 24 + 10), within the capacity of 96.
    return look;
}
