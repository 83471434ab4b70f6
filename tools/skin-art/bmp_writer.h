#pragma once

#include <QImage>
#include <QString>

namespace art {

// Writes image as an uncompressed 24-bit bottom-up BMP (BITMAPFILEHEADER +
// BITMAPINFOHEADER + pixels, rows padded to four bytes). True on success.
bool WriteBmp24(const QImage& image, const QString& path);

} // namespace art
