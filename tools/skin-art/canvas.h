#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

// Pixel-level drawing on an RGB32 image. Everything here is integer and
// position-seeded, so the same call sequence always yields the same bytes.
namespace art {

QRgb Mix(QRgb a, QRgb b, int t); // t = 0 gives a, 255 gives b
QRgb Shade(QRgb c, int delta);   // adds delta to every channel, clamped
// Clamps every channel into 1..254 so a colour never reads as the
// transparent white or black of the keyed copies.
QRgb Solid(QRgb c);
std::uint32_t Hash(int x, int y, int seed);
// Deterministic noise in -amp..amp.
int Noise(int x, int y, int seed, int amp);

class Canvas {
public:
    Canvas(int width, int height, QRgb fill);
    explicit Canvas(const QImage& image);

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    QRgb Get(int x, int y) const;
    void Set(int x, int y, QRgb c);
    void Blend(int x, int y, QRgb c, int alpha); // alpha 0..255
    void Fill(const QRect& r, QRgb c);
    void FillGradient(const QRect& r, QRgb top, QRgb bottom);
    void HLine(int x0, int x1, int y, QRgb c);
    void VLine(int x, int y0, int y1, QRgb c);
    void Frame(const QRect& r, QRgb c);
    // A frame whose corner pixels only half cover what lies under them, so
    // key outlines look rounded.
    void FrameSoftCorners(const QRect& r, QRgb c);
    // One-pixel raised (light top-left) or sunken edge inside r.
    void Bevel(const QRect& r, QRgb light, QRgb dark);
    // Copies src rectangle of another canvas so that its top-left lands on at.
    void CopyFrom(const Canvas& src, const QRect& from, QPoint at);
    // Stamps a glyph-like bitmap: '#' pixels get c.
    void Stamp(int x, int y, const char* const* rows, int rowCount, QRgb c);

private:
    QImage image_;
};

} // namespace art
