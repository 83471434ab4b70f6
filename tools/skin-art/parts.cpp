/*
 * Paints the small pieces of the skin sheet that sit beside the two panels, each at a fixed
 * rectangle taken from the layout namespace: display glyphs on glass, tiny digits, red and green
 * pad digits, two fader caps, a shaded ball, the key pad in its normal and lit looks, and a foil
 * badge. Most painters write straight into the sheet. The key pad is first painted on a whole
 * panel-sized canvas and then cut out. The badge is painted on its own image and then cut into a
 * rounded sticker with a shadow. PaintTextCanvas builds a separate white canvas.
 */
#include "parts.h"

#include "glyphs.h"
#include "keys.h"
#include "layout.h"
#include "pixel_font.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace art {

using namespace layout;

namespace {

// Opaque white, since qRgb sets alpha to 255; the sheet checks treat this exact value as the key
// colour, marking pixels the player leaves out.
const QRgb kWhite = qRgb(255, 255, 255);

// Colour of unlit segments on the pad's red glass: the glass pulled slightly toward mid grey
// (weight 22), shared by the pad window and the pad digit strips.
QRgb PadGhost(const Theme& t) { return Mix(t.padGlass, qRgb(128, 128, 128), 22); }

// A fader cap: light top, dark bottom, fine vertical grip ridges and a
// coloured index line in the middle.
void PaintCap(Canvas& sheet, const QRect& r, const Theme& t, QRgb corner)
{
    // Column of the index line; for a width of 9 it is left + 4, the exact middle.
    const int mid = r.left() + r.width() / 2;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // Gradient weight from 0 on the top row to 255 on the bottom row; with a height of 11, row
        // 5 gets 5 * 255 / 10 = 127.
        const int fromTop = (y - r.top()) * 255 / (r.height() - 1);
        const QRgb row = Mix(Shade(t.cap, 30), Shade(t.cap, -70), fromTop);
        for (int x = r.left(); x <= r.right(); ++x) {
            // Alternate columns are lifted or darkened by 10, which gives the grip ridges.
            QRgb v = Shade(row, (x - r.left()) % 2 == 0 ? 10 : -10);
            // The index line leaves two rows clear at the top and bottom, so the frame and
            // highlight stay whole.
            if (x == mid && y > r.top() + 1 && y < r.bottom() - 1)
                v = t.capMark;
            sheet.Set(x, y, v);
        }
    }
    // The frame and highlight go over the gradient, so they must come after the fill loop.
    sheet.Frame(r, Shade(t.cap, -120));
    sheet.HLine(r.left() + 1, r.right() - 1, r.top() + 1, Solid(Shade(t.cap, 60)));
    // The corners are blended toward the colour behind the cap, which PaintKnobs passes as rail or
    // plate, so the cap reads as rounded.
    for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        sheet.Set(p.x(), p.y(), Mix(corner, Shade(t.cap, -120), 100));
}

void PaintPadKeys(Canvas& c, const Theme& t, bool lit)
{
    // A copy of the theme with its key colours replaced by shades of padKey, so DrawKey paints
    // rubber pad keys with the same code as the panel keys while the caller's theme stays
    // untouched.
    Theme rubber = t;
    rubber.keyTop = Shade(t.padKey, 16);
    rubber.keyBottom = Shade(t.padKey, -12);
    rubber.keyLight = Shade(t.padKey, 50);
    rubber.keyInk = t.padInk;
    // A lit pad draws every key pressed with amber light; the whole pad is lit at once, not key by
    // key.
    const KeyLook look = lit ? PressedLook(rubber, t.amber) : NormalLook(rubber);
    auto key = [&](int which, KeyFace face) {
        face.rubber = true;
        DrawKey(c, Q(pad::kKeys[which]), face, look, rubber);
    };
    static const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // Keys 1 to 9 sit at pad::kKeys indices equal to their digit; zero has its own index, kZero.
    for (int d = 1; d <= 9; ++d) {
        KeyFace face{nullptr, kDigits[d]};
        face.largePrint = true;
        key(d, face);
    }
    KeyFace zero{nullptr, "0"};
    zero.largePrint = true;
    key(pad::kZero, zero);
    key(pad::kPlusTen, {nullptr, "+!0"});
    key(pad::kClear, {nullptr, "CL"});
    key(pad::kJumpBack, {&icons::kMinus, "BACK", Arrange::IconFirst});
    key(pad::kJumpForward, {&icons::kPlus, "NEXT", Arrange::LabelFirst});
    key(pad::kAddPoint, {nullptr, "ENTER"});
    key(pad::kDeletePoint, {nullptr, "ERASE"});
}

// The pad as it lies over the jog, in panel coordinates.
Canvas PaintPadPanel(const Theme& t, bool lit)
{
    // The canvas is panel-sized so the pad can be drawn in panel coordinates; only the pad
    // rectangle is textured, and PaintKeyPad copies just that part.
    Canvas c(kPanelWidth, kPanelHeight, t.padBody);
    const QRect body(kPadOnPanel, kPad.size());
    for (int y = body.top(); y <= body.bottom(); ++y)
        for (int x = body.left(); x <= body.right(); ++x)
            c.Set(x, y, Shade(t.padBody, Noise(x, y, 77, 1)));
    c.Frame(body, t.keyEdge);
    c.Bevel(body.adjusted(1, 1, -1, -1), Mix(t.padBody, t.plateLight, 120),
            Mix(t.padBody, t.plateDark, 160));
    DrawText(c, 317, 12, "INDEX", t.padInk, Font::Small);
    DrawText(c, 339, 12, "SEARCH", Mix(t.padBody, t.padInk, 150), Font::Small);

    // The three-digit window.
    const QRect window(359, 35, 28, 19);
    c.Frame(window, t.keyEdge);
    c.Fill(window.adjusted(1, 1, -1, -1), t.padGlass);
    // Three empty digit cells 8 pixels apart, drawn with segment mask 0, so every segment shows in
    // the ghost colour.
    for (int i = 0; i < 3; ++i)
        DrawSegments(c, 361 + 8 * i, 37, 7, 15, 0, {2, PadGhost(t), PadGhost(t)});

    // Keys come last so they sit over the textured body and bevel.
    PaintPadKeys(c, t, lit);
    return c;
}

} // namespace

void PaintDisplayGlyphs(Canvas& sheet, const Theme& t)
{
    // Glass fills the full 14-glyph rows first so the gaps between glyphs are glass as well;
    // CheckSheet rejects white or black anywhere in these rows.
    sheet.Fill(QRect(kGlyphX, kTimeGlyphY, 14 * kGlyphPitch, 13), t.glass);
    sheet.Fill(QRect(kGlyphX, kNumberGlyphY, 14 * kGlyphPitch, 11), t.glass);
    for (int i = 0; i < 14; ++i) {
        const int x = kGlyphX + kGlyphPitch * i;
        DrawDisplayGlyph(sheet, x, kTimeGlyphY, 6, 13, i, t);
        DrawDisplayGlyph(sheet, x, kNumberGlyphY, 6, 11, i, t);
    }
}

void PaintTinyDigits(Canvas& sheet, const Theme& t)
{
    sheet.Fill(QRect(kGlyphX, kTinyGlyphY, 50, 5), t.glass);
    for (int d = 0; d <= 9; ++d) {
        // A one-character, null-terminated string for the digit; the ten digits sit 5 pixels apart
        // across the 50-pixel strip.
        const char text[2] = {char('0' + d), '\0'};
        DrawText(sheet, kGlyphX + 5 * d, kTinyGlyphY, text, t.vfd, Font::Small);
    }
}

void PaintPadDigits(Canvas& sheet, const Theme& t)
{
    const QRgb red = qRgb(255, 60, 40), green = qRgb(80, 255, 90);
    sheet.Fill(QRect(kGlyphX, kPadRedY, 70, 30), t.padGlass);
    for (int d = 0; d <= 9; ++d) {
        const int x = kGlyphX + kGlyphPitch * d;
        // Each digit is drawn at the same x in both the red row and the green row; unlit segments
        // take the pad ghost colour.
        DrawSegments(sheet, x, kPadRedY, 7, 15, DigitSegments(d), {2, red, PadGhost(t)});
        DrawSegments(sheet, x, kPadGreenY, 7, 15, DigitSegments(d), {2, green, PadGhost(t)});
    }
}

void PaintKnobs(Canvas& sheet, const Theme& t)
{
    PaintCap(sheet, kPositionKnob, t, Shade(t.rail, -10));
    PaintCap(sheet, kVolumeKnob, t, Shade(t.plate, -12));
}

void PaintBall(Canvas& sheet, const Theme& t)
{
    // A polished ball; its square's corners are white, which the player
    // leaves out when it puts the ball on the dial.
    const QRect cell = kBall;
    // c is the cell centre in pixels; for example, a 16-pixel cell gives 8, and a radius of 7.7
    // then leaves a thin border.
    const double c = cell.width() / 2.0, radius = 7.7;
    // Light direction: up and to the left of the ball, and toward the viewer.
    const double lx = -0.45, ly = -0.6, lz = 0.66;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            // Coverage counts how many of 16 sub-pixel samples, on a 4 x 4 grid, fall inside the
            // circle.
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = x + (sx + 0.5) / 4 - c, dy = y + (sy + 0.5) / 4 - c;
                    inside += dx * dx + dy * dy <= radius * radius;
                }
            // Pixels with fewer than 6 of 16 samples covered stay white so the player leaves them
            // out; CheckSheet requires the cell corners to be white.
            if (inside < 6) {
                sheet.Set(cell.x() + x, cell.y() + y, kWhite);
                continue;
            }
            // Sphere normal at the pixel centre; nz is clamped at 0 for pixels just past the
            // radius that still passed the coverage test.
            const double nx = (x + 0.5 - c) / radius, ny = (y + 0.5 - c) / radius;
            const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
            const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
            const double rz = 2 * diffuse * nz - lz; // reflection toward the eye
            // The z part of the reflected light is sharpened by the power 12 and then adds up to
            // 220/255 of white.
            const double shine = std::pow(std::max(0.0, rz), 12);
            // Diffuse light sets the shade from -90 when facing away to +20 when facing the light.
            QRgb v = Shade(t.ball, int(-90 + 110 * diffuse));
            v = Mix(v, qRgb(255, 255, 255), int(shine * 220));
            // Edge pixels blend toward the dial colour by their coverage; for example, 8 of 16
            // samples gives weight 8 * 255 / 16 = 127.
            if (inside < 16)
                v = Mix(t.dial, v, inside * 255 / 16);
            sheet.Set(cell.x() + x, cell.y() + y, Solid(v));
        }
    }
}

void PaintKeyPad(Canvas& sheet, const Theme& t)
{
    const QRect onPanel(kPadOnPanel, kPad.size());
    // The normal and lit pads are stacked kLitRows apart, matching how the panels are stacked.
    sheet.CopyFrom(PaintPadPanel(t, false), onPanel, kPad.topLeft());
    sheet.CopyFrom(PaintPadPanel(t, true), onPanel, kPad.topLeft() + QPoint(0, kLitRows));
}

void PaintBadge(Canvas& sheet, const Theme& t)
{
    const QRect r = kBadge;
    // The badge is painted on its own image in badge-local coordinates, then composed into the
    // sheet below with the cut-out and shadow.
    QImage face(r.size(), QImage::Format_RGB32);
    Canvas art(face);
    // Foil: a diagonal sheen over a vertical gradient.
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            QRgb v = Mix(t.badgeTop, t.badgeBottom, y * 255 / (r.height() - 1));
            // The sheen band is where x - 2y lies between 9 and 21, so it moves right by 2 pixels
            // on each row down.
            const int band = x - 2 * y;
            if (band > 8 && band < 22)
                v = Mix(v, qRgb(255, 255, 255), 60);
            // Noise sampled at x / 4 makes grain streaks 4 pixels wide.
            art.Set(x, y, Shade(v, Noise(x / 4, y, 91, 2)));
        }
    art.Frame(QRect(2, 2, r.width() - 4, r.height() - 4), Mix(t.badgeBottom, t.badgeInk, 90));
    {
        // The painter's scope closes before art is read again, so the text is finished in the
        // image first.
        QPainter p(&art.Image());
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(LogoFont(15));
        // The name is drawn twice: first a light copy one pixel right and down, then the ink copy
        // on top, which gives a raised edge.
        p.setPen(QColor(Mix(t.badgeTop, qRgb(255, 255, 255), 120)));
        p.drawText(QRect(5, 4, 50, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quenby"));
        p.setPen(QColor(t.badgeInk));
        p.drawText(QRect(4, 3, 50, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quenby"));
    }
    // "PRO" on a red tab, the tag line under it.
    const QRect tab(52, 6, 15, 9);
    art.Fill(tab, qRgb(196, 30, 24));
    art.Frame(tab, qRgb(110, 14, 10));
    DrawText(art, tab.left() + 2, tab.top() + 2, "PRO", qRgb(250, 236, 210), Font::Small);
    DrawTextCentered(art, QRect(3, 19, r.width() - 6, 5), "MEDIA PLAYER", t.badgeInk, Font::Small);

    // Cut out the rounded sticker and give it a thin shadow; everything
    // around it is the transparent white.
    const double corner = 4.0;
    auto inside = [&](double px, double py) {
        // The shape spans one pixel less than the width and two rows less than the height, leaving
        // the last row free for the shadow.
        const double w = r.width() - 1, h = r.height() - 2; // last row: shadow
        // Distance outside the rectangle shrunk by the corner radius on each side; a point counts
        // as inside when that distance is at most the radius, which rounds the four corners.
        const double qx = std::max({corner - px, 0.0, px - (w - corner)});
        const double qy = std::max({corner - py, 0.0, py - (h - corner)});
        return qx * qx + qy * qy <= corner * corner;
    };
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            QRgb v = kWhite;
            // If the pixel centre is inside, the pixel takes the sticker art. If the point one
            // pixel up and to the left is inside, the pixel becomes the shadow, one pixel down and
            // to the right. Otherwise it stays white.
            if (inside(x + 0.5, y + 0.5))
                v = Solid(art.Get(x, y));
            else if (inside(x - 0.5, y - 0.5))
                v = Solid(Mix(t.badgeBottom, qRgb(0, 0, 0), 170));
            sheet.Set(r.x() + x, r.y() + y, v);
        }
    // The sticker's edge.
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const QRgb v = sheet.Get(r.x() + x, r.y() + y);
            // Skips the white surround left by the cut-out.
            if (v == (0xff000000u | kWhite))
                continue;
            // An inside pixel counts as edge when a sample half a pixel above, to the left, to the
            // right or below falls outside; such pixels are darkened toward badgeBottom.
            const bool edge = !inside(x + 0.5, y - 0.5) || !inside(x - 0.5, y + 0.5)
                              || !inside(x + 1.5, y + 0.5) || !inside(x + 0.5, y + 1.5);
            if (edge && inside(x + 0.5, y + 0.5))
                sheet.Set(r.x() + x, r.y() + y, Solid(Mix(v, t.badgeBottom, 160)));
        }
}

Canvas PaintTextCanvas()
{
    // Sheet-sized and white except for the 8 x 8 mark stamped at (631, 391), which ends at (638,
    // 398), inside the 640 x 400 corner; CheckTextCanvas looks only at the top 100 rows.
    Canvas c(kSheetWidth, kSheetHeight, kWhite);
    static const char* const kMark[8] = {"..####..", ".#....#.", "#......#", "#......#",
                                         "#....#.#", ".#....#.", "..####.#", "........"};
    c.Stamp(631, 391, kMark, 8, qRgb(176, 176, 176));
    return c;
}

} // namespace art
