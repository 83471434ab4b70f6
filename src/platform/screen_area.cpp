/*
 * Lists each screen's whole and available rectangles, the primary screen first and the rest in the
 * toolkit's order.
 */
#include "platform/screen_area.h"

#include <QGuiApplication>
#include <QScreen>

std::vector<ScreenArea> ScreenAreas()
{
    std::vector<ScreenArea> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen, the loop alone fills the list.
    if (primary)
        areas.push_back({primary->geometry(), primary->availableGeometry()});
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            areas.push_back({screen->geometry(), screen->availableGeometry()});
    return areas;
}
