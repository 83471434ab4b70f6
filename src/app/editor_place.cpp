/*
 * Finds where the play list editor first opens beside the control bar and recognises the stored
 * place that means it was never placed. Four candidate spots are tried in order: below, right,
 * above, left. Each is shifted along the bar's edge into the screen, and the first whose whole
 * rectangle lies on the screen is taken; failing all, the editor goes below the bar, clamped
 * inside.
 */
#include "app/editor_place.h"

#include <algorithm>
#include <array>

namespace {
// The stored (10, 10) that marks an editor never placed.
constexpr int kNeverPlacedX = 10;
constexpr int kNeverPlacedY = 10;

// v moved into [low, high - size], or low where size does not fit.
int Inside(int v, int size, int low, int high) { return std::max(low, std::min(v, high - size)); }
} // namespace

bool EditorNeverPlaced(const Settings& settings)
{
    return settings.editorX == kNeverPlacedX && settings.editorY == kNeverPlacedY;
}

QPoint EditorFirstPlace(const QRect& bar, QSize window, const QRect& screen)
{
    const int w = window.width();
    const int h = window.height();
    const int left = screen.left();
    const int top = screen.top();
    // One past the edge, so high - size in Inside is the last start that keeps the window on
    // screen: 1024 - 300 gives 724.
    const int right = screen.left() + screen.width(); // one past
    const int bottom = screen.top() + screen.height();
    const int barRight = bar.left() + bar.width();
    const int barBottom = bar.top() + bar.height();
    const int alongX = Inside(bar.left(), w, left, right);
    const int alongY = Inside(bar.top(), h, top, bottom);
    const std::array<QPoint, 4> beside = {
        QPoint(alongX, barBottom),      // below
        QPoint(barRight, alongY),       // right
        QPoint(alongX, bar.top() - h),  // above
        QPoint(bar.left() - w, alongY), // left
    };
    // QRect::contains with a rectangle needs all of it inside, so a spot hanging off any edge is
    // passed over.
    for (const QPoint& p : beside)
        if (screen.contains(QRect(p, window)))
            return p;
    // Where none fits, Inside still clamps: a window taller than the screen starts at its top.
    return QPoint(alongX, Inside(barBottom, h, top, bottom));
}
