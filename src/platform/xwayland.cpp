#include "platform/xwayland.h"

#include <QGuiApplication>
#include <QScreen>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

bool RunsOnXWayland()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // The server has one connection for the player's life: asked once.
    // XWayland names its outputs XWAYLAND0, XWAYLAND1...; from 23.1 on it
    // also has an extension of that name.
    static const bool xwayland = [connection] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen && screen->name().startsWith(QLatin1String("XWAYLAND")))
            return true;
        const char* name = "XWAYLAND";
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            connection,
            xcb_query_extension(connection, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const bool present = reply && reply->present;
        std::free(reply);
        return present;
    }();
    return xwayland;
}
