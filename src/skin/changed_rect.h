#pragma once

#include <QImage>
#include <QRect>

// The smallest rectangle holding every pixel in which two frames of the bar
// differ: only that part is painted and sent to the screen again. Frames of
// another size or format (or a null one) differ everywhere: the rectangle
// is all of now. Empty when they are the same.
QRect ChangedRect(const QImage& now, const QImage& before);
