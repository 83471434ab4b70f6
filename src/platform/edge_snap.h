#pragma once

// Windows dragged to within 16 pixels of the screen's left or top edge, or up
// to 17 pixels beyond it, snap to that edge. Returns true when a coordinate
// was replaced.
inline bool SnapToEdge(int& x, int& y)
{
    auto near = [](int v) { return v >= -17 && v <= 16; };
    bool snapped = false;
    if (near(x) && x != 0) {
        x = 0;
        snapped = true;
    }
    if (near(y) && y != 0) {
        y = 0;
        snapped = true;
    }
    return snapped;
}
