/*
 * Holds an RGB32 image and draws on it pixel by pixel. Every drawing method ends in Set, which
 * drops writes outside the image and forces the alpha byte to opaque, while Get returns 0 outside
 * it. The colour helpers mix, shade and clamp channels. Hash and Noise give a repeatable value
 * from coordinates and a seed, so the same calls draw the same pixels on each run.
 */
#include "canvas.h"

#include <algorithm>
#include <cstring>

namespace art {

namespace {
int Clamp(int v, int lo, int hi) { return std::min(hi, std::max(lo, v)); }
} // namespace

QRgb Mix(QRgb a, QRgb b, int t)
{
    t = Clamp(t, 0, 255);
    // Weights b by t out of 255 with rounding: mixing 0 and 255 at t = 128 gives (0 + 32640 + 127)
    // / 255 = 128.
    auto ch = [t](int p, int q) { return (p * (255 - t) + q * t + 127) / 255; };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

QRgb Shade(QRgb c, int delta)
{
    return qRgb(Clamp(qRed(c) + delta, 0, 255), Clamp(qGreen(c) + delta, 0, 255),
                Clamp(qBlue(c) + delta, 0, 255));
}

QRgb Solid(QRgb c)
{
    // Keeps every channel within 1..254, so a colour passed through here never has a channel at 0
    // or 255.
    return qRgb(Clamp(qRed(c), 1, 254), Clamp(qGreen(c), 1, 254), Clamp(qBlue(c), 1, 254));
}

std::uint32_t Hash(int x, int y, int seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u
                      ^ static_cast<std::uint32_t>(y) * 0xd8163841u
                      ^ static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

int Noise(int x, int y, int seed, int amp)
{
    if (amp <= 0)
        return 0;
    // Takes the hash modulo 2 * amp + 1 and shifts the result down by amp, so amp 2 gives a value
    // from -2 to 2.
    return static_cast<int>(Hash(x, y, seed) % static_cast<std::uint32_t>(2 * amp + 1)) - amp;
}

Canvas::Canvas(int width, int height, QRgb fill) : image_(width, height, QImage::Format_RGB32)
{
    image_.fill(fill);
}

Canvas::Canvas(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}

QRgb Canvas::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    return reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
}

void Canvas::Set(int x, int y, QRgb c)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = 0xff000000u | c;
}

void Canvas::Blend(int x, int y, QRgb c, int alpha) { Set(x, y, Mix(Get(x, y), c, alpha)); }

void Canvas::Fill(const QRect& r, QRgb c)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            Set(x, y, c);
}

void Canvas::FillGradient(const QRect& r, QRgb top, QRgb bottom)
{
    // span is at least 1, so a one-row rect does not divide by zero. The last row gets t = 255,
    // exactly bottom; for height 5 the rows get 0, 63, 127, 191, 255.
    const int span = std::max(1, r.height() - 1);
    for (int y = r.top(); y <= r.bottom(); ++y)
        HLine(r.left(), r.right(), y, Mix(top, bottom, (y - r.top()) * 255 / span));
}

void Canvas::HLine(int x0, int x1, int y, QRgb c)
{
    for (int x = x0; x <= x1; ++x)
        Set(x, y, c);
}

void Canvas::VLine(int x, int y0, int y1, QRgb c)
{
    for (int y = y0; y <= y1; ++y)
        Set(x, y, c);
}

void Canvas::Frame(const QRect& r, QRgb c)
{
    HLine(r.left(), r.right(), r.top(), c);
    HLine(r.left(), r.right(), r.bottom(), c);
    VLine(r.left(), r.top(), r.bottom(), c);
    VLine(r.right(), r.top(), r.bottom(), c);
}

void Canvas::FrameSoftCorners(const QRect& r, QRgb c)
{
    const QPoint corners[4] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()};
    // The corner colours are read before the frame overwrites them, and each corner is then set to
    // a mix of that colour and c at weight 120.
    QRgb under[4];
    for (int i = 0; i < 4; ++i)
        under[i] = Get(corners[i].x(), corners[i].y());
    Frame(r, c);
    for (int i = 0; i < 4; ++i)
        Set(corners[i].x(), corners[i].y(), Mix(under[i], c, 120));
}

void Canvas::Bevel(const QRect& r, QRgb light, QRgb dark)
{
    // Each line stops one pixel short, so only the top-left corner gets light and only the
    // bottom-right gets dark; the top-right and bottom-left corners keep their colour.
    HLine(r.left(), r.right() - 1, r.top(), light);
    VLine(r.left(), r.top(), r.bottom() - 1, light);
    HLine(r.left() + 1, r.right(), r.bottom(), dark);
    VLine(r.right(), r.top() + 1, r.bottom(), dark);
}

void Canvas::CopyFrom(const Canvas& src, const QRect& from, QPoint at)
{
    // Reads outside src return 0, which Set turns into opaque black, and writes outside this
    // canvas are dropped.
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            Set(at.x() + x, at.y() + y, src.Get(from.left() + x, from.top() + y));
}

void Canvas::Stamp(int x, int y, const char* const* rows, int rowCount, QRgb c)
{
    // Each row string is read up to its own terminator, so rows may differ in length. Only '#'
    // sets a pixel; any other character leaves it as it was.
    for (int j = 0; j < rowCount; ++j)
        for (int i = 0; rows[j][i] != '\0'; ++i)
            if (rows[j][i] == '#')
                Set(x + i, y + j, c);
}

} // namespace art
