#pragma once

#include <algorithm>
#include <cmath>

// The sector (0..sectors-1) of the pointer (px, py) around the centre (cx, cy):
// the angle counts counter-clockwise from the right with y pointing up, in
// degrees of 57.297 per radian, and is cut into equal sectors by truncation.
inline int PointerSector(int px, int py, int cx, int cy, int sectors)
{
    if (sectors <= 0)
        return 0;
    double angle;
    if (py <= cy)
        angle = -std::atan2(py - cy, px - cx) * 57.297;
    else
        angle = std::atan2(py - cy, cx - px) * 57.297 + 180;
    // Straight left on the centre line gives -180, and the rounded factor
    // pushes just below the right-hand direction past 360: fold both back.
    if (angle < 0)
        angle += 360;
    if (angle >= 360)
        angle -= 360;
    const int sector = static_cast<int>(angle / (360.0 / sectors));
    return std::clamp(sector, 0, sectors - 1);
}
