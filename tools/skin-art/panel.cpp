/*
 * Paints one 407 x 93 panel of the skin sheet for a theme in its normal or lit look, plus the
 * single-key and rocker variants that are drawn over a finished panel. PaintPanel runs fixed
 * steps: brushed faceplate and chassis, logo, position track, search meter, display glass, volume
 * track, jog and ring lamps, then the keys. The order matters because later steps read or blend
 * over earlier pixels: the logo is drawn on a copy of the face under it, Blend and GlowInk mix
 * into what is there, and the jog samples the face beneath its box. Positions come from layout,
 * which mirrors the bar table the player hit-tests.
 */
#include "panel.h"

#include "glyphs.h"
#include "jog.h"
#include "keys.h"
#include "layout.h"
#include "pixel_font.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace art {

using namespace layout;

namespace {

// Brushed metal: long horizontal streaks plus a fine grain.
QRgb Brushed(QRgb base, int grain, int x, int y, int seed)
{
    // Streak offsets are chosen at knots every 23 pixels and interpolated between them: at x = 30,
    // k = 1 and f = 7, giving (a*16 + b*7)/23. A per-pixel ±1 grain and a per-row offset of up to
    // grain/2 go on top.
    constexpr int kStreak = 23;
    const int k = x / kStreak, f = x % kStreak;
    const int a = Noise(k, y, seed, grain), b = Noise(k + 1, y, seed, grain);
    const int streak = (a * (kStreak - f) + b * f) / kStreak;
    return Shade(base, streak + Noise(x, y, seed + 1, 1) + Noise(0, y, seed + 2, grain / 2));
}

void PaintScrew(Canvas& c, int x, int y, const Theme& t)
{
    static const char* const kMask[5] = {".###.", "#####", "#####", "#####", ".###."};
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            if (kMask[j][i] != '#')
                continue;
            // The light weight drops by 18 for each step of i + j, so the top-left pixels are the
            // lightest; row 2, columns 1..3, forms the slot.
            QRgb v = Mix(t.plate, t.plateLight, 100 - (i + j) * 18);
            if (j == 2 && i >= 1 && i <= 3)
                v = t.plateDark; // the slot
            c.Set(x + i, y + j, v);
        }
    // The pixel past the mask's cut bottom-right corner gets a blended shadow.
    c.Blend(x + 4, y + 4, t.plateDark, 120);
}

void PaintFaceplate(Canvas& c, const Theme& t)
{
    // Rows 0..16 are the rail and the rest the face, both brushed with seed 1; rows from 88 down
    // are repainted below.
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            c.Set(x, y, Brushed(y <= 16 ? t.rail : t.plate, t.grain, x, y, 1));

    // Seam between the top rail and the face.
    c.HLine(0, kPanelWidth - 1, 17, t.groove);
    // A groove line at row 17 with a faint highlight under it makes the face read as a step down
    // from the rail.
    for (int x = 0; x < kPanelWidth; ++x)
        c.Blend(x, 18, t.plateLight, 50);

    // Chassis edges.
    for (int x = 0; x < kPanelWidth; ++x) {
        // The top and left edges catch light; the bottom and right edges darken in steps, ending
        // in the solid plateDark column 406.
        c.Blend(x, 0, t.plateLight, 150);
        c.Blend(x, 87, t.plateDark, 190);
        c.Blend(x, 86, t.plateDark, 60);
    }
    for (int y = 0; y <= 87; ++y) {
        c.Blend(0, y, t.plateLight, 110);
        c.Blend(404, y, t.plateDark, 60);
        c.Blend(405, y, t.plateDark, 190);
        c.Set(406, y, t.plateDark);
    }

    // The base below the face, then the feet; what lies outside the
    // window's outline is never seen.
    for (int y = 88; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            c.Set(x, y, t.foot);
    // The underside strip spans x 22..383, darker on row 88 than on row 89; the feet below it take
    // x 22..86 and 319..383 on rows 90..92, with darkened bottom corners.
    for (int y = 88; y <= 89; ++y)
        for (int x = 22; x <= 383; ++x)
            c.Set(x, y, Shade(Brushed(t.plate, t.grain, x, y, 3), y == 88 ? -40 : -26));
    for (int foot = 0; foot < 2; ++foot) {
        const int x0 = foot == 0 ? 22 : 319, x1 = foot == 0 ? 86 : 383;
        for (int y = 90; y <= 92; ++y)
            for (int x = x0; x <= x1; ++x)
                c.Set(x, y, Shade(t.foot, y == 90 ? 14 : (y == 92 ? -6 : 4)));
        c.Set(x0, 92, Mix(t.foot, t.plateDark, 128));
        c.Set(x1, 92, Mix(t.foot, t.plateDark, 128));
    }

    // Seam between the transport keys and the jog.
    for (int y = 21; y <= 84; ++y) {
        // A groove column with a highlight at 307 beside it.
        c.Set(306, y, t.groove);
        c.Blend(307, y, t.plateLight, 70);
    }

    // The four screws sit 3 pixels in from the left and right edges, at rows 3 and 79.
    PaintScrew(c, 3, 3, t);
    PaintScrew(c, 3, 79, t);
    PaintScrew(c, 397, 3, t);
    PaintScrew(c, 397, 79, t);
}

void PaintLogo(Canvas& c, const Theme& t, bool dim)
{
    // QPainter draws on a QImage, so the face under the logo is copied out, antialiased text is
    // drawn over it, and the result is copied back, which lets the text edges blend into the
    // brushed metal.
    QImage image(kLogo.size(), QImage::Format_RGB32);
    for (int y = 0; y < kLogo.height(); ++y)
        for (int x = 0; x < kLogo.width(); ++x)
            image.setPixel(x, y, c.Get(kLogo.x() + x, kLogo.y() + y));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(LogoFont(13));
        // The text box starts one row down; the undimmed logo first gets a plateDark copy offset
        // by (1, 1) as a shadow.
        const QRect box(0, 1, kLogo.width(), kLogo.height() - 1);
        if (!dim) {
            p.setPen(QColor(t.plateDark));
            p.drawText(box.translated(1, 1), Qt::AlignCenter, QStringLiteral("Quenby"));
        }
        p.setPen(QColor(dim ? t.logoDim : t.logo));
        p.drawText(box, Qt::AlignCenter, QStringLiteral("Quenby"));
    }
    for (int y = 0; y < kLogo.height(); ++y)
        for (int x = 0; x < kLogo.width(); ++x)
            c.Set(kLogo.x() + x, kLogo.y() + y, image.pixel(x, y));
}

// A display mark: a faint ghost when off, glowing when lit.
void PaintMark(Canvas& c, const Theme& t, int x, int y, const char* text, Font font, bool lit,
               const QRect& clip)
{
    // Unlit marks are plain ghost ink; lit ones glow at halo 40, clipped to the mark's layout
    // rectangle.
    if (!lit) {
        DrawText(c, x, y, text, t.vfdGhost, font);
        return;
    }
    Canvas mask(c.Width(), c.Height(), qRgb(0, 0, 0));
    DrawText(mask, x, y, text, qRgb(255, 255, 255), font);
    GlowInk(c, mask, QPoint(0, 0), t.vfd, clip, 40);
}

void PaintGlass(Canvas& c, const Theme& t, bool lit)
{
    c.Frame(kGlass, t.glassRim);
    c.Fill(kGlass.adjusted(1, 1, -1, -1), t.glass);
    // Mixing the rim's corner pixels with the plate rounds the glass outline.
    for (const QPoint corner :
         {kGlass.topLeft(), kGlass.topRight(), kGlass.bottomLeft(), kGlass.bottomRight()})
        c.Set(corner.x(), corner.y(), Mix(t.glassRim, t.plate, 110));
    // Inner shadow along the top and left, just inside the rim.
    for (int x = kGlass.left() + 1; x < kGlass.right(); ++x)
        c.Blend(x, kGlass.top() + 1, t.glassRim, 90);
    for (int y = kGlass.top() + 1; y < kGlass.bottom(); ++y)
        c.Blend(kGlass.left() + 1, y, t.glassRim, 90);
    // The window sits in the face: a lit lip on its right.
    for (int y = kGlass.top() + 1; y <= kGlass.bottom(); ++y)
        c.Blend(kGlass.right() + 1, y, t.plateLight, 80);

    // Resting digits: every segment faintly visible.
    for (int x : kTimeCells)
        DrawSegments(c, x, kTimeY, 6, 13, 0, {1, t.vfdGhost, t.vfdGhost});
    // With segments 0 and both colours set to vfdGhost, every segment of every cell is drawn in
    // the ghost colour.
    for (int x : kNumberCells)
        DrawSegments(c, x, kNumbersY, 6, 11, 0, {1, t.vfdGhost, t.vfdGhost});

    // Status marks along the top and above the counter. The sampling rate
    // and bit rate marks light only for MP3 files, so together with their
    // digits they also tell that an MP3 is playing.
    PaintMark(c, t, 61, 22, "TITLE", Font::Small, lit, kMarkTitle);
    PaintMark(c, t, 110, 22, "kHz", Font::Small, lit, kMarkKhz);
    PaintMark(c, t, 142, 22, "kbps", Font::Small, lit, kMarkKbps);
    PaintMark(c, t, 164, 22, "A-", Font::Small, lit, kMarkA);
    PaintMark(c, t, 173, 22, "B", Font::Small, lit, kMarkB);
    PaintMark(c, t, 182, 22, "LOOP", Font::Small, lit, kMarkLoop);
    PaintMark(c, t, 142, 48, "CNT", Font::Small, lit, kMarkCount);
    PaintMark(c, t, 157, 48, "FRAME", Font::Small, lit, kMarkFrame);
    PaintMark(c, t, 184, 48, "ms", Font::Small, lit, kMarkMs);

    // Captions of the track numbers; the zoom caption replaces them.
    if (lit) {
        // When lit, the glowing ZOOM caption stands in for the TOTAL and TRACK captions, which are
        // printed only on the unlit look.
        PaintMark(c, t, 102, 51, "ZOOM", Font::Flat, true, kZoomCaption);
    } else {
        DrawText(c, 72, 51, "TOTAL", t.vfdPrint, Font::Flat);
        DrawText(c, 101, 51, "TRACK", t.vfdPrint, Font::Flat);
    }
    static const char* const kPercentSign[5] = {"##..#", "##.#.", "..#..", ".#.##", "#..##"};
    // The percent sign goes one row below kPercent's top, into a mask for the glow when lit or
    // straight onto the glass in ghost ink otherwise; its halo stays inside kPercent.
    Canvas mask(c.Width(), c.Height(), qRgb(0, 0, 0));
    mask.Stamp(kPercent.x(), kPercent.y() + 1, kPercentSign, 5, qRgb(255, 255, 255));
    if (lit)
        GlowInk(c, mask, QPoint(0, 0), t.vfd, kPercent, 40);
    else
        c.Stamp(kPercent.x(), kPercent.y() + 1, kPercentSign, 5, t.vfdGhost);

    // The title ink: the marquee's text takes this band's colours.
    if (lit) {
        // layout puts a control's second look kLitRows below its normal one, so moving the band up
        // by kLitRows draws it at the title window's place on this panel; Solid keeps both colours
        // off the keyed values.
        c.FillGradient(kTitleBand.translated(0, -kLitRows), Solid(t.bandTop), Solid(t.bandBottom));
    }
}

void PaintPositionTrack(Canvas& c, const Theme& t)
{
    const QRect recess(60, 2, 233, 15);
    const QRgb floor = Mix(t.rail, t.groove, 110);
    c.Fill(recess.adjusted(1, 1, -1, -1), floor);
    // The dark top-left bevel edge sinks the recess into the rail.
    c.Bevel(recess, t.groove, Mix(t.rail, t.plateLight, 150));
    // The slot itself, with a lit lower lip.
    c.HLine(66, 286, 8, Mix(floor, qRgb(0, 0, 0), 140));
    c.HLine(66, 286, 9, Mix(floor, qRgb(0, 0, 0), 200));
    c.HLine(66, 286, 10, Mix(floor, t.plateLight, 70));
    for (int k = 0; k <= 10; ++k) {
        // Eleven ticks split kKnobTravel into tenths, starting 11 pixels past the knob's track
        // start; multiplying before dividing stops rounding from adding up. Ticks 0, 5 and 10 are
        // darker and reach one row further at each end.
        const int x = kKnobTrackX + 11 + k * kKnobTravel / 10;
        const QRgb tick = Mix(floor, t.ink, k % 5 == 0 ? 170 : 90);
        c.Set(x, 4, tick);
        c.Set(x, 14, tick);
        if (k % 5 == 0)
            c.Set(x, 5, tick), c.Set(x, 13, tick);
    }
}

void PaintVolumeTrack(Canvas& c, const Theme& t)
{
    DrawText(c, kVolumeX, 70, "VOLUME", t.ink, Font::Small);
    const QRect recess(kVolumeX - 1, 77, 76, 6);
    c.Fill(recess.adjusted(1, 1, -1, -1), Shade(t.plate, -12));
    c.Bevel(recess, t.groove, Mix(t.plate, t.plateLight, 150));
    c.HLine(kVolumeX + 2, kVolumeX + 71, 79, t.groove);
    c.HLine(kVolumeX + 2, kVolumeX + 71, 80, Mix(t.groove, t.plate, 100));
    // A wedge under the slot: louder to the right.
    for (int x = kVolumeX + 1; x <= kVolumeX + 72; ++x) {
        // h16 grows across the 72 columns from 8 (half a pixel) at the left to 48 (three pixels)
        // at the right.
        const int h16 = 8 + (x - kVolumeX - 1) * 40 / 71; // height in 1/16 pixel
        for (int y = 84; y <= 86; ++y) {
            // Each row is covered by whatever height remains above it: for h16 = 30, row 86 gets
            // 16, row 85 gets 14 (alpha 105), and row 84 gets 0.
            const int cover = std::min(16, std::max(0, h16 - (86 - y) * 16));
            c.Blend(x, y, t.ink, 120 * cover / 16);
        }
    }
}

void PaintKeys(Canvas& c, const Theme& t, bool lit)
{
    const KeyLook normal = NormalLook(t);
    // Each key takes its lit look on the lit panel and the plain look otherwise.
    auto key = [&](const QRect& r, const KeyFace& face, const KeyLook& litLook) {
        DrawKey(c, r, face, lit ? litLook : normal, t);
    };
    key(kFile, {&icons::kEject, "FILE"}, PressedLook(t, t.amber));
    key(kStop, {&icons::kStop, "STOP"}, PressedLook(t, t.amber));
    key(kStill, {&icons::kPause, "STILL"}, PressedLook(t, t.amber));
    key(kRew, {&icons::kRewind, "REW"}, PressedLook(t, t.amber));
    // Play keeps a green lamp while playing; it goes amber when paused or
    // when nothing is open (a look of its own).
    DrawKey(c, kPlayFace, {&icons::kPlay, "PLAY"},
            lit ? PressedLook(t, t.green) : ArmedLook(t, t.green), t);
    key(kFf, {&icons::kForward, "FF"}, PressedLook(t, t.amber));
    key(kBack, {&icons::kBack, "BACK", Arrange::IconFirst}, PressedLook(t, t.amber));
    key(kNext, {&icons::kNext, "NEXT", Arrange::LabelFirst}, PressedLook(t, t.amber));
    key(kConfig, {nullptr, "CONFIG"}, PressedLook(t, t.amber));
    key(kRepeat, {nullptr, "REPEAT"}, BacklitLook(t, t.amber));
    key(kRandom, {nullptr, "RANDOM"}, BacklitLook(t, t.amber));
    key(kPower, {&icons::kPower, "POWER"}, PressedLook(t, t.red));
    // Minimise and the rocker use their resting look on both panels; the held halves of the rocker
    // come from calling PaintZoomRocker with a non-zero side.
    DrawKey(c, kMinimise, {&icons::kMinimise, nullptr}, normal, t);
    PaintZoomRocker(c, t, 0);
    DrawKey(c, kFull, {nullptr, "FULL"}, normal, t);
    // The lit panel also gets a pressed FULL key offset by kFullLitShift along x, where the bar
    // table puts its lit look.
    if (lit)
        DrawKey(c, kFull.translated(kFullLitShift, 0), {nullptr, "FULL"}, PressedLook(t, t.amber),
                t);
}

} // namespace

// The plate fill is covered at once by the faceplate; PanelLook::Lit reaches PaintLogo as its dim
// flag and switches lamps, marks, glass captions and key prints to their lit forms.
Canvas PaintPanel(const Theme& theme, PanelLook look)
{
    const bool lit = look == PanelLook::Lit;
    Canvas c(kPanelWidth, kPanelHeight, theme.plate);
    PaintFaceplate(c, theme);
    PaintLogo(c, theme, lit);
    PaintPositionTrack(c, theme);
    PaintSearchMeter(c, theme, lit);
    PaintGlass(c, theme, lit);
    PaintVolumeTrack(c, theme);
    PaintJog(c, theme);
    PaintRingLamps(c, theme, lit);
    PaintKeys(c, theme, lit);
    return c;
}

// Each of these repaints one key over a finished panel; DrawKey keeps to the key's rectangle, so
// the rest of the panel stays as it was.
void PaintPlayStandby(Canvas& panel, const Theme& theme)
{
    DrawKey(panel, kPlayFace, {&icons::kPlay, "PLAY"}, ArmedLook(theme, theme.amber), theme);
}

void PaintStillPaused(Canvas& panel, const Theme& theme)
{
    DrawKey(panel, kStill, {&icons::kPause, "STILL"}, ArmedLook(theme, theme.amber), theme);
}

void PaintStillPressed(Canvas& panel, const Theme& theme)
{
    // The pictogram is lit and glowing in amber, but the label keeps plain ink with no glow.
    KeyLook look = PressedLook(theme, theme.amber);
    look.labelInk = theme.keyInk;
    look.labelGlow = false;
    DrawKey(panel, kStill, {&icons::kPause, "STILL"}, look, theme);
}

void PaintZoomRocker(Canvas& c, const Theme& t, int side)
{
    // One rocker: pressing a half tilts it, that half darkens and its sign
    // lights; the caption in the middle stays put.
    const QRect r = kZoom;
    const QRect in = r.adjusted(1, 1, -1, -1);
    // side < 0 holds the minus half (left of split), side > 0 holds the plus half, and 0 holds
    // neither.
    const int split = r.left() + 19; // first column of the plus half
    for (int y = in.top(); y <= in.bottom(); ++y) {
        for (int x = in.left(); x <= in.right(); ++x) {
            const bool plusHalf = x >= split;
            const bool held = (side < 0 && !plusHalf) || (side > 0 && plusHalf);
            // fromTop runs 0..255 down the face; the division needs an inner height of at least 2.
            const int fromTop = (y - in.top()) * 255 / (in.height() - 1);
            QRgb v = Mix(t.keyTop, t.keyBottom, fromTop);
            // A held half swaps and darkens its gradient, and it is later tinted 36/255 toward
            // amber.
            if (held)
                v = Mix(Shade(t.keyBottom, -10), Shade(t.keyTop, -14), fromTop);
            v = Shade(v, Noise(x / 3, y, 11, 1) + Noise(x, y, 12, 1));
            if (held)
                v = Mix(v, t.amber, 36);
            c.Set(x, y, v);
        }
    }
    c.FrameSoftCorners(r, t.keyEdge);
    // One raised bevel round the whole rocker, a sunk one on a held half,
    // and short notches marking the pivot above and below the caption.
    c.Bevel(in, t.keyLight, t.keyDark);
    if (side != 0) {
        const QRect h = side < 0 ? QRect(in.left(), in.top(), split - in.left(), in.height())
                                 : QRect(split, in.top(), in.right() - split + 1, in.height());
        // The inverted bevel on the held half, drawn over the whole-rocker bevel, sinks just that
        // half.
        c.Bevel(h, Mix(t.keyDark, t.keyEdge, 128), Mix(t.keyBottom, t.keyLight, 60));
    }
    // The 5-row signs are centred, with the odd spare row going above: an inner height of 14 gives
    // 5 rows above the sign.
    const int signY = in.top() + (in.height() - 5 + 1) / 2;
    auto sign = [&](const Icon& icon, int x, bool held) {
        const QRect clip(x - 1, in.top() + 1, 7, in.height() - 2);
        if (!held) {
            DrawIcon(c, x, signY, icon, t.keyInk);
            return;
        }
        Canvas mask(c.Width(), c.Height(), qRgb(0, 0, 0));
        // A held sign's mask is drawn one row lower, as a held key's print drops a pixel; the
        // 7-column clip starting at x - 1 keeps the halo off the top and bottom bevel rows.
        DrawIcon(mask, x, signY + 1, icon, qRgb(255, 255, 255));
        GlowInk(c, mask, QPoint(0, 0), t.amber, clip, 90);
    };
    sign(icons::kMinus, in.left() + 2, side < 0);
    sign(icons::kPlus, in.right() - 6, side > 0);
    // The pivot notches pair a dark column with a lightened one and skip rows signY - 1 to signY +
    // 5, leaving the caption's rows clear.
    for (int y = in.top() + 1; y <= in.bottom() - 1; ++y)
        if (y < signY - 1 || y > signY + 5) {
            c.Set(split - 1, y, t.keyDark);
            c.Set(split, y, Mix(t.keyLight, c.Get(split, y), 120));
        }
    // The caption is drawn last, slightly faded toward keyBottom, across the split and between the
    // notches.
    DrawText(c, r.left() + 11, signY, "ZOOM", Mix(t.keyInk, t.keyBottom, 40), Font::Small);
}

void PaintTopStripDisplay(Canvas& c, const Theme& t, bool lit)
{
    const QRect strip = kTopStrip;
    // The lit strip is a Solid gradient; the unlit strip is darkened glass with a bevel inset by
    // one row at the top and bottom.
    if (lit) {
        c.FillGradient(strip, Solid(t.stripTop), Solid(t.stripBottom));
        return;
    }
    c.Fill(strip, Mix(t.glass, qRgb(0, 0, 0), 60));
    c.Bevel(strip.adjusted(0, 1, 0, -1), t.glassRim, Mix(t.rail, t.plateLight, 120));
}

} // namespace art
