/*
 * Finds the bounding box of the differing pixels of two equal-sized 32-bit frames, row by row.
 */
#include "skin/changed_rect.h"

#include <cstring>

QRect ChangedRect(const QImage& now, const QImage& before)
{
    if (now.isNull())
        return {};
    if (before.size() != now.size() || before.format() != now.format() || now.depth() != 32)
        return now.rect();
    const int width = now.width();
    const std::size_t rowBytes = std::size_t(width) * 4;
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < now.height(); ++y) {
        const auto* a = reinterpret_cast<const quint32*>(now.constScanLine(y));
        const auto* b = reinterpret_cast<const quint32*>(before.constScanLine(y));
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x = 0;
        // The scan stops at the left edge found so far, so it only ever moves left: a change at
        // x=5 and then one at x=9 leaves left at 5.
        while (x < left && a[x] == b[x])
            ++x;
        left = x;
        x = width - 1;
        while (x > right && a[x] == b[x])
            --x;
        right = x;
    }
    if (top < 0)
        return {};
    // The two corner points are inclusive, so one changed pixel gives a 1x1 rectangle.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
