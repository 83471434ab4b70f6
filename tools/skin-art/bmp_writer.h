#pragma once

#include <QImage>
#include <QString>

namespace art {

// Writes source as an uncompressed 24-bit bottom-up BMP (BITMAPFILEHEADER +
// BITMAPINFOHEADER + pixels, rows padded to four bytes). True on success.
bool WriteBmp24(const QImage& source, const QString& path);

} // namespace art
