/*
 * Paints the jog corner of the panel: the search meter in the top rail, the supersampled dial and
 * shuttle ring, and the lamps set into that ring. LevelColour maps a search level to a colour
 * running green, amber, red, and both the meter bars and the ring lamps use it, so the two always
 * agree. PaintJog reads the pixels already under its box and blends the dial's edges into them, so
 * the faceplate must be painted first, and the ring lamps go on after it.
 */
#include "jog.h"

#include "layout.h"

#include <cmath>

namespace art {

using namespace layout;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Levels 0..4 run green to amber and 5..9 amber to red: level 2 gives Mix(green, amber, 127),
// level 5 gives Mix(amber, red, 51), and level 9 gives pure red.
QRgb LevelColour(const Theme& t, int level)
{
    if (level <= 4)
        return Mix(t.green, t.amber, level * 255 / 4);
    return Mix(t.amber, t.red, (level - 4) * 255 / 5);
}

} // namespace

void PaintSearchMeter(Canvas& c, const Theme& t, bool lit)
{
    const QRect window(309, 2, 84, 10);
    const QRgb back = Mix(t.groove, qRgb(0, 0, 0), 90);
    c.Fill(window.adjusted(1, 1, -1, -1), back);
    // The dark groove colour on the top-left edge and a lighter one on the bottom-right make the
    // window read as sunk into the rail.
    c.Bevel(window, t.groove, Mix(t.rail, t.plateLight, 150));
    for (int level = 1; level <= 9; ++level) {
        // Unlit bars stay faintly visible as a 50/255 mix of their level colour into the window's
        // background.
        const QRgb on = lit ? LevelColour(t, level) : Mix(back, LevelColour(t, level), 50);
        // Bars are 2-pixel squares 3 pixels apart: left bars grow leftwards from kMeterLeft's
        // right end, with level 1 three pixels in from it, and right bars grow rightwards, with
        // level 1 one pixel in from kMeterRight's left edge.
        const int left = kMeterLeft.x() + kMeterLeft.width() - 3 * level;
        const int right = kMeterRight.x() + 3 * (level - 1) + 1;
        c.Fill(QRect(left, kMeterLeft.y(), 2, 2), on);
        c.Fill(QRect(right, kMeterRight.y(), 2, 2), on);
    }
    static const char* const kRew[6] = {"....#.", "...##.", "..###.", "..###.", "...##.", "....#."};
    static const char* const kPause[6] = {".##..##.", ".##..##.", ".##..##.",
                                          ".##..##.", ".##..##.", ".##..##."};
    static const char* const kDot[6] = {"......", "..##..", ".####.", ".####.", "..##..", "......"};
    const QRgb dim = Mix(back, t.amber, 55);
    c.Stamp(kRewLamp.x(), kRewLamp.y(), kRew, 6, lit ? t.amber : dim);
    c.Stamp(kPauseLamp.x(), kPauseLamp.y(), kPause, 6, lit ? t.amber : dim);
    c.Stamp(kStillLamp.x(), kStillLamp.y(), kDot, 6, lit ? t.red : Mix(back, t.red, 55));
}

// The jog dial, its groove and the shuttle ring around it, supersampled
// 4 x 4 so the round edges blend into the face.
void PaintJog(Canvas& c, const Theme& t)
{
    // The extra 0.5 centres the circles on the middle of pixel (kJogCx, kJogCy), not on its
    // corner.
    const double cx = kJogCx + 0.5, cy = kJogCy + 0.5;
    const double ringOuter = 36.5, ringInner = 31.5, dialOuter = 29.5;
    for (int py = 8; py <= 88; ++py) {
        for (int px = 310; px <= 393; ++px) {
            const QRgb under = c.Get(px, py);
            int sum[3] = {0, 0, 0};
            int shadow = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = px + (sx + 0.5) / 4 - cx, dy = py + (sy + 0.5) / 4 - cy;
                    const double d = std::sqrt(dx * dx + dy * dy);
                    // facing is the cosine between the outward direction and the top-left: +1 on
                    // the edge toward the light, -1 opposite it, 0 at the centre.
                    const double facing = d > 0 ? -(dx + dy) / (d * std::sqrt(2.0)) : 0;
                    const double angle = std::atan2(dy, dx);
                    QRgb v = under;
                    if (d > ringOuter) {
                        // Only samples just outside the ring on its bottom-right side count toward
                        // the drop shadow; every other outside sample keeps the pixel's existing
                        // colour.
                        if (d < ringOuter + 1.5 && facing < 0)
                            ++shadow;
                    } else if (d > ringInner) {
                        // atan2 gives -pi..pi, so a full turn maps onto sectors 0..47; odd sectors
                        // are lifted by 9 and even ones lowered by 3, giving 48 ridges.
                        const int ridge = int(std::floor((angle + kPi) / (2 * kPi) * 48)) % 2;
                        int light = ridge ? 9 : -3;
                        if (d > ringOuter - 1.2)
                            light += int(facing * 40);
                        else if (d < ringInner + 1.0)
                            light -= int(facing * 30);
                        else
                            light += int(facing * 8);
                        v = Shade(t.ring, light);
                    } else if (d > dialOuter) {
                        v = Mix(t.ring, qRgb(0, 0, 0), 200);
                    } else if (d > dialOuter - 2) {
                        v = Shade(t.dialRim, int(facing * 50) - 10);
                    } else {
                        // The sheen has bright lobes at angles -pi/4 and 3pi/4 and dark ones
                        // halfway between; noise on the radius alone adds fine concentric rings.
                        const int sheen = int(14 * std::cos(2 * (angle + kPi / 4)));
                        const int rings = Noise(int(d * 3), 0, 41, 3);
                        int light = sheen + rings + int(facing * 6);
                        if (d > 19.3 && d < 20.7)
                            light -= 10; // the track of the finger ball
                        if (d < 4)
                            light += d < 3 ? -12 : 10;
                        v = Shade(t.dial, light);
                    }
                    sum[0] += qRed(v);
                    sum[1] += qGreen(v);
                    sum[2] += qBlue(v);
                }
            }
            // shadow counts at most 16 samples, so the shadow mix reaches at most 96/255 toward
            // plateDark.
            QRgb out = qRgb(sum[0] / 16, sum[1] / 16, sum[2] / 16);
            if (shadow)
                out = Mix(out, t.plateDark, shadow * 6);
            c.Set(px, py, out);
        }
    }
}

void PaintRingLamps(Canvas& c, const Theme& t, bool lit)
{
    for (int level = 0; level <= 9; ++level) {
        for (int side : {-1, 1}) {
            // Level 0 has a single lamp, drawn on side -1; every other level is mirrored about
            // kRingLampLeft.
            if (level == 0 && side > 0)
                continue;
            const int x = kRingLampLeft + side * kRingX[level], y = kRingY[level];
            const QRgb on = LevelColour(t, level);
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 5; ++i) {
                    // Skipping the four corners rounds the 5 x 5 lamp; its centre is a highlight
                    // and its outer pixels fade toward the ring colour.
                    const bool corner = (i == 0 || i == 4) && (j == 0 || j == 4);
                    if (corner)
                        continue;
                    const bool centre = i == 2 && j == 2;
                    const bool inner = i >= 1 && i <= 3 && j >= 1 && j <= 3;
                    QRgb v;
                    // Solid keeps the near-white highlight within 1..254, so it is never read as
                    // the keyed transparent white.
                    if (lit)
                        v = centre  ? Solid(Mix(on, qRgb(255, 255, 255), 150))
                            : inner ? on
                                    : Mix(on, t.ring, 110);
                    else
                        v = centre  ? Shade(t.lampOff, 24)
                            : inner ? t.lampOff
                                    : Mix(t.lampOff, qRgb(0, 0, 0), 110);
                    c.Set(x + i, y + j, v);
                }
        }
    }
}

} // namespace art
