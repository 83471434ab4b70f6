/*
 * Replaces a window's X11 bounding shape with a region given in device pixels, in one
 * shape-extension request built from the region's rectangles; returns false and does nothing when
 * Qt has no X connection.
 */
#include "platform/window_shape.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <vector>

bool SetDeviceShape(QWidget& window, const QRegion& device)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(std::size_t(device.rectCount()));
    for (const QRect& r : device)
        rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                         static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height())});
    // SET replaces any earlier shape instead of adding to it, and the zero offset lays the
    // rectangles from the window's top-left corner.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_UNSORTED, static_cast<xcb_window_t>(window.winId()), 0,
                         0, static_cast<uint32_t>(rects.size()), rects.data());
    xcb_flush(connection);
    return true;
}
