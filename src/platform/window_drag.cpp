#include "platform/window_drag.h"

#include <QWidget>
#include <QWindow>

bool WindowDrag::Start(QWidget& window, QPoint globalPointer)
{
    following_ = false;
    if (window.windowHandle() && window.windowHandle()->startSystemMove())
        return true;
    following_ = true;
    grip_ = globalPointer - window.pos();
    return false;
}

bool WindowDrag::Follow(QWidget& window, QPoint globalPointer)
{
    if (!following_)
        return false;
    window.move(globalPointer - grip_);
    return true;
}
