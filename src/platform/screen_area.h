#pragma once

#include <QRect>

#include <vector>

// A screen as a window is placed on it: all of it, and the part windows are
// given (without the desktop's panels and docks).
struct ScreenArea {
    QRect whole;
    QRect free;
};

// The screens as they stand, the primary first; empty without a display.
std::vector<ScreenArea> ScreenAreas();
