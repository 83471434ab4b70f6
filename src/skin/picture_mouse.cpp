/*
 * Turns the picture's mouse events either into requests in the shared PictureRequests, which the
 * tick reads later, or into the Calls callbacks. clickPlays_ is a reference, so each event reads
 * the windows' current setting.
 */
#include "skin/picture_mouse.h"

#include <QAbstractSlider>

void PictureMouse::Press(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        if (clickPlays_)
            input_.click = true;
        else
            Call(calls_.togglePanel);
        break;
    case Qt::RightButton: Call(calls_.leaveFullScreen); break;
    case Qt::MiddleButton: input_.middle = true; break;
    default: break;
    }
}

void PictureMouse::DoubleClick(Qt::MouseButton button)
{
    if (button == Qt::LeftButton && clickPlays_)
        Call(calls_.togglePanel);
}

void PictureMouse::Wheel(int delta)
{
    // Only the sign counts: a delta of 240 scrolls one step, just like 120, and zero leaves any
    // earlier request in place.
    if (delta != 0)
        input_.scroll = delta > 0 ? 1 : -1;
}

void PictureMouse::Scroll(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderToMinimum: input_.scroll = 1; break;
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderToMaximum: input_.scroll = -1; break;
    default: break;
    }
}
