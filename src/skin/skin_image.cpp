#include "skin/skin_image.h"

#include "platform/read_file.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr qint64 kFileHeaderBytes = 14;
constexpr qint64 kInfoHeaderBytes = 40;

std::uint16_t ReadU16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
           | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Where the pixel block starts: the file header's offset for a file; right
// after the info header (its own size field) for a built-in sheet.
enum class PixelOffset { FromFileHeader, AfterInfoHeader };

// Reads a whole 640 x 400 24-bit uncompressed BMP from device. Anything else,
// or a pixel block that the data does not hold in full, loads nothing: every
// pixel operation assumes that exact size.
bool LoadBmp(QIODevice& device, PixelOffset where, int& width, int& height, int& rowPixels,
             std::vector<std::uint8_t>& pixels)
{
    unsigned char head[kFileHeaderBytes + kInfoHeaderBytes];
    if (device.read(reinterpret_cast<char*>(head), sizeof head) != qint64(sizeof head))
        return false;
    if (head[0] != 'B' || head[1] != 'M')
        return false;
    const unsigned char* info = head + kFileHeaderBytes;
    const auto infoSize = ReadU32(info);
    const auto w = static_cast<std::int32_t>(ReadU32(info + 4));
    const auto h = static_cast<std::int32_t>(ReadU32(info + 8));
    const auto planes = ReadU16(info + 12);
    const auto bitCount = ReadU16(info + 14);
    const auto compression = ReadU32(info + 16);
    const auto declaredSize = ReadU32(info + 20);
    if (w != SkinImage::kWidth || (h != SkinImage::kHeight && h != -SkinImage::kHeight)
        || planes != 1 || bitCount != 24 || compression != 0)
        return false;

    const int stride = SkinImage::RowPixelsFor(w);
    const qint64 imageBytes = qint64(stride) * 3 * SkinImage::kHeight;
    // A header that declares a shorter pixel block than the image needs
    // describes a truncated bitmap.
    if (declaredSize != 0 && qint64(declaredSize) < imageBytes)
        return false;

    qint64 offset = 0;
    if (where == PixelOffset::FromFileHeader) {
        offset = ReadU32(head + 10);
    } else {
        if (infoSize < kInfoHeaderBytes)
            return false;
        offset = kFileHeaderBytes + qint64(infoSize);
    }
    if (offset + imageBytes > device.size() || !device.seek(offset))
        return false;

    pixels.resize(static_cast<std::size_t>(imageBytes));
    if (device.read(reinterpret_cast<char*>(pixels.data()), imageBytes) != imageBytes) {
        std::vector<std::uint8_t>().swap(pixels);
        return false;
    }
    width = w;
    height = h;
    rowPixels = stride;
    return true;
}

} // namespace

bool SkinImage::LoadFromResource(int resourceId)
{
    Release();
    QFile file(QStringLiteral(":/bitmaps/%1.bmp").arg(resourceId));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return LoadBmp(file, PixelOffset::AfterInfoHeader, width_, height_, rowPixels_, pixels_);
}

bool SkinImage::LoadFromFile(const std::string& path)
{
    Release();
    // Read without blocking and only when it is a regular file of a sensible
    // size: a FIFO or a device under the background's name must not hold the
    // bar.
    std::string bytes;
    if (!ReadRegularFile(path, bytes, kMaxFileBytes))
        return false;
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer file(&data);
    file.open(QIODevice::ReadOnly);
    return LoadBmp(file, PixelOffset::FromFileHeader, width_, height_, rowPixels_, pixels_);
}

void SkinImage::Release()
{
    std::vector<std::uint8_t>().swap(pixels_);
    width_ = 0;
    height_ = 0;
    rowPixels_ = 0;
}

std::uint8_t* SkinImage::TopRowAddress() { return PixelAddress(0, 0); }

const std::uint8_t* SkinImage::TopRowAddress() const { return PixelAt(0, 0); }

std::uint8_t* SkinImage::PixelAddress(int x, int y)
{
    return const_cast<std::uint8_t*>(PixelAt(x, y));
}

const std::uint8_t* SkinImage::PixelAt(int x, int y) const
{
    if (pixels_.empty())
        return nullptr;
    const std::ptrdiff_t row = height_ > 0 ? height_ - 1 - y : y;
    return pixels_.data() + row * RowBytes() + std::ptrdiff_t(3) * x;
}

std::ptrdiff_t SkinImage::SourceRowStep() const
{
    return height_ > 0 ? -std::ptrdiff_t(RowBytes()) : std::ptrdiff_t(RowBytes());
}

void SkinImage::Present(QImage& frame) const
{
    if (pixels_.empty())
        return;
    // The screen's own 32-bit pixels: the bar paints them without Qt
    // converting the frame at every paint.
    if (frame.width() != kPresentWidth || frame.height() != kPresentHeight
        || frame.format() != QImage::Format_RGB32)
        frame = QImage(kPresentWidth, kPresentHeight, QImage::Format_RGB32);

    uchar* out = frame.bits();
    const qsizetype outStride = frame.bytesPerLine();
    const std::uint8_t* src = TopRowAddress();
    const std::ptrdiff_t step = SourceRowStep();
    for (int row = 0; row < kPresentHeight; ++row, src += step, out += outStride) {
        const std::uint8_t* s = src;
        auto* o = reinterpret_cast<QRgb*>(out);
        for (int col = 0; col < kPresentWidth; ++col, s += 3)
            o[col] = qRgb(s[2], s[1], s[0]);
    }
}

namespace {
// Where each character of a line stands. The font's own hinted advances, with
// one exception: at these small sizes two Latin letters can meet ink to ink
// ("rn" reads "m"), so such a pair is moved apart until a blank column stands
// between them. Japanese text keeps exactly the font's spacing.
// Characters that would start at or beyond limit are never seen and are not
// placed: a line of any length costs no more than what fits.
struct PlacedText {
    std::vector<QString> glyphs;
    std::vector<int> x;
    int width = 0;
};

bool IsNarrow(char32_t c) { return c < 0x2E80; }

PlacedText PlaceText(const QString& string, const QFontMetrics& metrics, long long limit)
{
    PlacedText placed;
    int pen = 0;
    char32_t previous = 0;
    int previousInkEnd = INT_MIN; // first blank column after the previous glyph's ink
    for (auto it = string.cbegin(); it != string.cend() && pen < limit; ++it) {
        char32_t c = it->unicode();
        if (it->isHighSurrogate() && it + 1 != string.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        const QString glyph = QString::fromUcs4(&c, 1);
        const QRect ink = metrics.boundingRect(glyph);
        if (!ink.isEmpty() && IsNarrow(c) && IsNarrow(previous) && previousInkEnd != INT_MIN)
            pen = std::max(pen, previousInkEnd + 1 - ink.left());
        placed.glyphs.push_back(glyph);
        placed.x.push_back(pen);
        if (!ink.isEmpty()) {
            previousInkEnd = pen + ink.left() + ink.width();
            previous = c;
        } else {
            previousInkEnd = INT_MIN; // a blank already parts the letters
        }
        pen += metrics.horizontalAdvance(glyph);
    }
    placed.width = pen;
    return placed;
}
} // namespace

void SkinImage::PrintText(const std::string& text, int height, int x, int y)
{
    if (pixels_.empty() || text.empty() || height <= 0)
        return;

    const QString string = QString::fromUtf8(text.data(), qsizetype(text.size()));
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(height);
    font.setWeight(QFont::Normal);
    // Pure black on pure white: both are transparent keys of the skin, so
    // no smoothed in-between shade may appear. Whole-pixel hinting keeps the
    // strokes and advances on the pixel grid.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);
    const PlacedText placed = PlaceText(string, metrics, static_cast<long long>(width_) - x);
    const int cellWidth = placed.width;
    const int cellHeight = metrics.ascent() + metrics.descent();
    if (cellWidth <= 0 || cellHeight <= 0)
        return;

    // Only the part of the cell that lies on the image is ever written.
    const int imageHeight = height_ < 0 ? -height_ : height_;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const long long right = std::min<long long>(static_cast<long long>(x) + cellWidth, width_);
    const long long bottom =
        std::min<long long>(static_cast<long long>(y) + cellHeight, imageHeight);
    if (left >= right || top >= bottom)
        return;

    QImage cell(cellWidth, cellHeight, QImage::Format_Grayscale8);
    cell.fill(Qt::white);
    {
        QPainter painter(&cell);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (std::size_t i = 0; i < placed.glyphs.size(); ++i)
            painter.drawText(placed.x[i], metrics.ascent(), placed.glyphs[i]);
    }

    for (int row = top; row < bottom; ++row) {
        const uchar* in = cell.constScanLine(row - y) + (left - x);
        std::uint8_t* out = PixelAddress(left, row);
        for (int col = left; col < right; ++col, ++in, out += 3) {
            // A font engine that smooths anyway still yields only the keys.
            const std::uint8_t v = *in < 128 ? 0 : 255;
            out[0] = v;
            out[1] = v;
            out[2] = v;
        }
    }
}

void SkinImage::CopyRegion(std::uint8_t* dst, int dstRowPixels, int x, int y, int width,
                           int rows) const
{
    if (width <= 0)
        return;
    const std::uint8_t* src = PixelAt(x, y);
    const std::ptrdiff_t srcStep = SourceRowStep();
    const std::ptrdiff_t dstStep = std::ptrdiff_t(dstRowPixels) * 3;
    const std::size_t bytes = std::size_t(width) * 3;
    // The destination may be this same image.
    for (; rows > 0; --rows, src += srcStep, dst -= dstStep)
        std::memmove(dst, src, bytes);
}

namespace {
// Copies rows of pixels, leaving the destination where the source pixel's
// channels add up to keySum: 765 for white, 0 for black.
template <int keySum>
void CopyKeyed(const std::uint8_t* src, std::ptrdiff_t srcStep, std::uint8_t* dst,
               std::ptrdiff_t dstStep, int lastColumn, int rows)
{
    for (; rows > 0; --rows, src += srcStep, dst -= dstStep) {
        const std::uint8_t* s = src;
        std::uint8_t* d = dst;
        for (int col = 0; col <= lastColumn; ++col, s += 3, d += 3) {
            if (s[0] + s[1] + s[2] != keySum) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
        }
    }
}
} // namespace

void SkinImage::CopyRegionSkipWhite(std::uint8_t* dst, int dstRowPixels, int x, int y,
                                    int lastColumn, int rows) const
{
    CopyKeyed<765>(PixelAt(x, y), SourceRowStep(), dst, std::ptrdiff_t(dstRowPixels) * 3,
                   lastColumn, rows);
}

void SkinImage::CopyRegionSkipBlack(std::uint8_t* dst, int dstRowPixels, int x, int y,
                                    int lastColumn, int rows) const
{
    CopyKeyed<0>(PixelAt(x, y), SourceRowStep(), dst, std::ptrdiff_t(dstRowPixels) * 3, lastColumn,
                 rows);
}

void SkinImage::FadeRegion(std::uint8_t* dst, int dstRowPixels, int x, int y, int lastColumn,
                           int rows, int bias) const
{
    if (lastColumn < 0)
        return;
    const std::uint8_t* src = PixelAt(x, y);
    const std::ptrdiff_t srcStep = SourceRowStep();
    const std::ptrdiff_t dstStep = std::ptrdiff_t(dstRowPixels) * 3;
    const int bytes = (lastColumn + 1) * 3;
    for (; rows > 0; --rows, src += srcStep, dst -= dstStep) {
        for (int i = 0; i < bytes; ++i) {
            const int s = src[i];
            const int d = dst[i];
            int t = s;
            if (s > d)
                t = std::min(std::max(d + (s + bias - d) / 2, d), s);
            else if (s < d)
                t = std::min(std::max(s + (d - s - bias) / 2, s), d);
            dst[i] = static_cast<std::uint8_t>(t);
        }
    }
}

int SkinImage::MeasureInkEnd(const std::uint8_t* start) const
{
    if (pixels_.empty())
        return 1;
    const std::uint8_t* begin = pixels_.data();
    const std::uint8_t* end = begin + pixels_.size();
    const std::less<const std::uint8_t*> before;
    if (before(start, begin) || !before(start, end))
        return 1;

    // Walk by index so that stepping off the front of the buffer never forms
    // a pointer outside it.
    std::ptrdiff_t at = start - begin;
    int counter = 640;
    int changes = 0;
    std::uint8_t last = 0;
    while (counter >= 1 && changes <= 2 && at >= 0) {
        const std::uint8_t blue = begin[at];
        at -= 3;
        if (blue != last) {
            last = blue;
            ++changes;
        }
        --counter;
    }
    return std::clamp(counter, 1, 635);
}
