/*
 * Converts the source to 32-bit pixels, builds the whole 24-bit BMP in memory and hands it to a
 * save file in one write. The two headers come first, their fields written low byte first by Put16
 * and Put32. The rows follow, from the image's bottom row up, each pixel as blue, green, red, with
 * every row padded with zeros to a multiple of four bytes.
 */
#include "bmp_writer.h"

#include <QFile>
#include <QSaveFile>
#include <cstdint>
#include <vector>

namespace art {

namespace {
// Stores the low byte before the high one, the byte order every header field here uses.
void Put16(std::vector<char>& out, std::uint16_t v)
{
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}
void Put32(std::vector<char>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xff));
}
} // namespace

bool WriteBmp24(const QImage& source, const QString& path)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // Rounds three bytes per pixel up to a multiple of four: a width of 5 gives 15 bytes, and (15
    // + 3) & ~3 is 16.
    const std::uint32_t rowBytes = (std::uint32_t(width) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * std::uint32_t(height);
    const std::uint32_t headerBytes = 14 + 40;

    std::vector<char> out;
    out.reserve(headerBytes + imageBytes);
    // BITMAPFILEHEADER
    Put16(out, 0x4D42);
    Put32(out, headerBytes + imageBytes);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, headerBytes);
    // BITMAPINFOHEADER: BI_RGB, 24 bits, positive height (bottom-up).
    Put32(out, 40);
    Put32(out, std::uint32_t(width));
    Put32(out, std::uint32_t(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 2835); // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);

    // With a positive height in the header, the first stored row is the bottom of the picture, so
    // rows are taken from height - 1 down to 0.
    for (int y = height - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint32_t written = 0;
        for (int x = 0; x < width; ++x) {
            out.push_back(char(qBlue(line[x])));
            out.push_back(char(qGreen(line[x])));
            out.push_back(char(qRed(line[x])));
            written += 3;
        }
        // Pads each row with zeros to rowBytes, the row length the header's imageBytes was
        // computed from.
        for (; written < rowBytes; ++written)
            out.push_back(0);
    }

    // Written whole or not at all, so a failed run never leaves a torn file
    // that the build would take for up to date.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(out.data(), qint64(out.size())) != qint64(out.size()))
        return false;
    return file.commit();
}

} // namespace art
