#pragma once

// Helpers for suites that play the test media of make-media.sh: clip.mpg is
// 320x240, 25 fps, each frame carrying its number in binary in eight 40x40
// blocks along the bottom edge.
#include "support/wait_for.h"

#include <QImage>

// The frame number shown in the blocks of the bottom strip, the strip being
// drawn into `strip` (window pixels).
inline int FrameNumberIn(const QImage& picture, const QRect& strip)
{
    int number = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const int x = strip.x() + strip.width() * (2 * bit + 1) / 16;
        const int y = strip.y() + strip.height() / 2;
        if (qGray(picture.pixel(x, y)) > 128)
            number |= 1 << bit;
    }
    return number;
}
