/*
 * Draws the skin's push keys: pictogram bitmaps, looks that choose ink, glow and tint for each key
 * state, and DrawKey, which paints the face, outline, bevel and print inside one rectangle. A key
 * is a KeyFace, which says what is printed and how it is arranged, combined with a KeyLook, which
 * says how it is lit; ArmedLook and BacklitLook start from NormalLook and override fields. Glowing
 * ink goes through a mask: the print is drawn white on a black canvas the size of the target, and
 * GlowInk turns that mask into solid ink with a soft halo.
 */
#include "keys.h"

#include "pixel_font.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace art {

namespace icons {
const Icon kEject = {6, {"...#...", "..###..", ".#####.", "#######", ".......", "#######"}};
const Icon kStop = {5, {"#####", "#####", "#####", "#####", "#####"}};
const Icon kPause = {6, {"##.##", "##.##", "##.##", "##.##", "##.##", "##.##"}};
const Icon kPlay = {
    9, {"#....", "##...", "###..", "####.", "#####", "####.", "###..", "##...", "#...."}};
const Icon kRewind = {
    7, {"...#...#", "..##..##", ".###.###", "########", ".###.###", "..##..##", "...#...#"}};
const Icon kForward = {
    7, {"#...#...", "##..##..", "###.###.", "########", "###.###.", "##..##..", "#...#..."}};
const Icon kBack = {5, {"#..#..#", "#.##.##", "#######", "#.##.##", "#..#..#"}};
const Icon kNext = {5, {"#..#..#", "##.##.#", "#######", "##.##.#", "#..#..#"}};
const Icon kPower = {7,
                     {"...#...", ".#.#.#.", "#..#..#", "#.....#", "#.....#", ".#...#.", "..###.."}};
const Icon kMinimise = {6, {".....", ".....", ".....", ".....", "#####", "#####"}};
const Icon kMinus = {5, {".....", ".....", "#####", ".....", "....."}};
const Icon kPlus = {5, {"..#..", "..#..", "#####", "..#..", "..#.."}};
const Icon kFull = {5, {"##.##", "#...#", ".....", "#...#", "##.##"}};
} // namespace icons

// The width is taken from the first row alone, while Stamp draws height rows.
int IconWidth(const Icon& icon) { return int(std::strlen(icon.rows[0])); }

void DrawIcon(Canvas& canvas, int x, int y, const Icon& icon, QRgb color)
{
    canvas.Stamp(x, y, icon.rows, icon.height, color);
}

KeyLook NormalLook(const Theme& theme)
{
    KeyLook look;
    look.iconInk = theme.keyInk;
    look.labelInk = theme.keyInk;
    return look;
}

// pressed makes DrawKey invert the face gradient and bevel and drop the print a pixel; the tint
// here is 40/255 toward color.
KeyLook PressedLook(const Theme& /*theme*/, QRgb color)
{
    KeyLook look;
    look.pressed = true;
    look.iconInk = color;
    look.labelInk = color;
    look.iconGlow = true;
    look.labelGlow = true;
    look.tint = color;
    look.tintAlpha = 40;
    return look;
}

// Only the pictogram lights; the label keeps the theme's plain key ink.
KeyLook ArmedLook(const Theme& theme, QRgb color)
{
    KeyLook look = NormalLook(theme);
    look.iconInk = color;
    look.iconGlow = true;
    return look;
}

// Print lit and glowing like PressedLook, but the face stays up and takes a weaker tint of 24.
KeyLook BacklitLook(const Theme& theme, QRgb color)
{
    KeyLook look = NormalLook(theme);
    look.iconInk = color;
    look.labelInk = color;
    look.iconGlow = true;
    look.labelGlow = true;
    look.tint = color;
    look.tintAlpha = 24;
    return look;
}

void GlowInk(Canvas& canvas, const Canvas& mask, QPoint maskAt, QRgb color, const QRect& clip,
             int haloAlpha)
{
    // The mask is read at the canvas point minus maskAt, and any non-zero red counts as ink.
    auto inked = [&](int x, int y) { return qRed(mask.Get(x - maskAt.x(), y - maskAt.y())) > 0; };
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        for (int x = clip.left(); x <= clip.right(); ++x) {
            if (inked(x, y)) {
                canvas.Set(x, y, color);
                continue;
            }
            // Side neighbours weigh 2 and diagonal ones 1, capped at 4: one inked side neighbour
            // at haloAlpha 90 blends 90*2/4 = 45, while two or more reach the full 90. Neighbours
            // are read from the mask, so halos never grow from earlier halo pixels.
            int near = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    near += (dx || dy) && inked(x + dx, y + dy) ? (dx && dy ? 1 : 2) : 0;
            if (near > 0)
                canvas.Blend(x, y, color, haloAlpha * std::min(near, 4) / 4);
        }
    }
}

namespace {

// Draws ink at its place: plain, or glowing through a mask.
void PutInk(Canvas& canvas, const QRect& clip, bool glow, QRgb color,
            const std::function<void(Canvas&, QRgb)>& draw)
{
    if (!glow) {
        draw(canvas, color);
        return;
    }
    // The mask is the canvas's size, so draw uses the same coordinates on both; GlowInk then
    // writes only inside clip.
    Canvas mask(canvas.Width(), canvas.Height(), qRgb(0, 0, 0));
    draw(mask, qRgb(255, 255, 255));
    GlowInk(canvas, mask, QPoint(0, 0), color, clip, 90);
}

} // namespace

void DrawKey(Canvas& canvas, const QRect& r, const KeyFace& face, const KeyLook& look,
             const Theme& theme)
{
    const QRect in = r.adjusted(1, 1, -1, -1);
    // A pressed key swaps and darkens its gradient, dark at the top, so the face reads as sunk.
    const QRgb top = look.pressed ? Shade(theme.keyBottom, -8) : theme.keyTop;
    const QRgb bottom = look.pressed ? Shade(theme.keyTop, -18) : theme.keyBottom;
    // span is at least 1, so a one-row face never divides by zero; the mix then runs from 0 on the
    // top row to 255 on the bottom row.
    const int span = std::max(1, in.height() - 1);
    for (int y = in.top(); y <= in.bottom(); ++y) {
        const QRgb row = Mix(top, bottom, (y - in.top()) * 255 / span);
        for (int x = in.left(); x <= in.right(); ++x) {
            // Two ±1 position-seeded noises, one in 3-pixel-wide blocks, give a texture that is
            // the same on every run.
            QRgb c = Shade(row, Noise(x / 3, y, 11, 1) + Noise(x, y, 12, 1));
            if (look.tintAlpha > 0)
                c = Mix(c, look.tint, look.tintAlpha);
            canvas.Set(x, y, c);
        }
    }

    // Outline with softened corners, then the bevel.
    canvas.FrameSoftCorners(r, theme.keyEdge);
    // Rubber keys get only a highlight line along the top, and only when up; hard keys get a
    // raised bevel, or an inverted one when pressed.
    if (face.rubber) {
        if (!look.pressed)
            canvas.HLine(in.left() + 1, in.right() - 1, in.top(), Mix(top, theme.keyLight, 120));
    } else if (look.pressed) {
        canvas.Bevel(in, Mix(theme.keyDark, theme.keyEdge, 128), Mix(bottom, theme.keyLight, 60));
    } else {
        canvas.Bevel(in, theme.keyLight, theme.keyDark);
    }

    // Pictogram and label.
    const Font font = face.largePrint ? Font::Large : Font::Small;
    const int labelHeight = FontHeight(font);
    const int labelWidth = face.label ? TextWidth(font, face.label) : 0;
    const int iconWidth = face.icon ? IconWidth(*face.icon) : 0;
    const int iconHeight = face.icon ? face.icon->height : 0;
    int iconX = 0, iconY = 0, labelX = 0, labelY = 0;
    // Leftover odd pixels go before the ink: an inner width of 20 with w = 5 leaves 8 columns on
    // the left and 7 on the right.
    auto centreX = [&](int w) { return in.left() + (in.width() - w + 1) / 2; };
    auto centreY = [&](int h) { return in.top() + (in.height() - h + 1) / 2; };
    // This branch also handles a key with only an icon or only a label; the stacked block uses a
    // 3-pixel gap on faces at least 20 tall, 2 on smaller ones, and none for a single item.
    if (face.arrange == Arrange::Stacked || !face.icon || !face.label) {
        const int gap = face.icon && face.label ? (in.height() >= 20 ? 3 : 2) : 0;
        const int block = iconHeight + gap + (face.label ? labelHeight : 0);
        iconY = centreY(block);
        iconX = centreX(iconWidth);
        labelY = iconY + iconHeight + gap;
        labelX = centreX(labelWidth);
    } else {
        // Side by side, icon and label sit 3 pixels apart with the pair centred horizontally, and
        // each is centred vertically on its own.
        const int total = iconWidth + 3 + labelWidth;
        const int left = centreX(total);
        iconY = centreY(iconHeight);
        labelY = centreY(labelHeight);
        if (face.arrange == Arrange::IconFirst) {
            iconX = left;
            labelX = left + iconWidth + 3;
        } else {
            labelX = left;
            iconX = left + labelWidth + 3;
        }
    }
    // A held key's print moves down a pixel when there is room for it.
    const QRect clip = face.rubber ? in : in.adjusted(1, 1, -1, -1);
    const int bottomInk =
        std::max(face.icon ? iconY + iconHeight - 1 : 0, face.label ? labelY + labelHeight - 1 : 0);
    // The pressed shift applies only when the lowest ink row lies above the clip's bottom, so the
    // print never loses its last row.
    const int shift = look.pressed && bottomInk < clip.bottom() ? 1 : 0;
    if (face.icon) {
        PutInk(canvas, clip, look.iconGlow, look.iconInk,
               [&](Canvas& c, QRgb ink) { DrawIcon(c, iconX, iconY + shift, *face.icon, ink); });
    }
    if (face.label) {
        PutInk(canvas, clip, look.labelGlow, look.labelInk, [&](Canvas& c, QRgb ink) {
            DrawText(c, labelX, labelY + shift, face.label, ink, font);
        });
    }
}

} // namespace art
