/*
 * Converts logical rectangles to device pixels by scaling each edge on its own.
 */
#include "platform/device_pixels.h"

#include <QWidget>

#include <cmath>

double DeviceRatio(const QWidget& widget) { return widget.devicePixelRatioF(); }

QRect ToDevicePixels(const QRect& logical, double ratio)
{
    const auto scale = [ratio](int v) { return int(std::lround(v * ratio)); };
    const int left = scale(logical.x());
    const int top = scale(logical.y());
    // Right edge from the scaled end: at ratio 1.5, x 1 width 3 gives 2 to 6, width 4, meeting a
    // neighbour at x 4.
    const int right = scale(logical.x() + logical.width());
    const int bottom = scale(logical.y() + logical.height());
    return QRect(left, top, right - left, bottom - top);
}
