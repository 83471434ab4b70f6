#include "platform/window_stacking.h"

#include <QWidget>

void SetTopMost(QWidget* window, bool topMost)
{
    const bool now = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (now != topMost) {
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
        if (visible)
            window->show();
    }
    window->raise();
}
