#include "platform/window_stacking.h"

#include "platform/xwayland.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

void SetTopMost(QWidget* window, bool topMost)
{
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) != topMost) {
        const Qt::WindowFlags wanted = flags ^ Qt::WindowStaysOnTopHint;
        if (QWindow* native = window->windowHandle()) {
            // Told to the window system as it stands: setting the widget's
            // flags would make the window (and hide its child windows,
            // pictures included) all over again.
            window->overrideWindowFlags(wanted);
            native->setFlags(wanted);
        } else {
            window->setWindowFlags(wanted);
        }
    }
    window->raise();
}

void SetOwner(QWidget* window, QWidget* owner)
{
    if (!window || !owner)
        return;
    window->winId();
    owner->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

namespace {
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
// XWayland's window manager takes no restacking from a client, but keeps a
// window whose owner (WM_TRANSIENT_FOR) is another right above it whenever
// that one is raised. It reads the owner when the window is mapped, and
// only once the owner has a surface of the compositor's, a moment after
// the owner's own map: the window is mapped afresh after that moment (once;
// the bar then stays where the compositor puts it).
constexpr int kOwnerSettleMs = 300;

void KeepAboveOwner(QWidget* upper, xcb_connection_t* connection, xcb_window_t upperId,
                    xcb_window_t owner)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, upperId, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool owned = reply && xcb_get_property_value_length(reply) == 4
                       && *static_cast<const xcb_window_t*>(xcb_get_property_value(reply)) == owner;
    std::free(reply);
    if (owned)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, upperId, XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &owner);
    xcb_flush(connection);
    QTimer::singleShot(kOwnerSettleMs, upper, [upper, connection, upperId] {
        if (!upper->isVisible())
            return;
        xcb_unmap_window(connection, upperId);
        xcb_map_window(connection, upperId);
        xcb_flush(connection);
    });
}
} // namespace

void StackBelow(QWidget* lower, QWidget* upper)
{
    if (!lower || !upper || !lower->isVisible() || !upper->isVisible())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) { // not on X11 (offscreen, Wayland)
        upper->raise();
        return;
    }
    const auto lowerId = static_cast<xcb_window_t>(lower->winId());
    const auto upperId = static_cast<xcb_window_t>(upper->winId());
    if (RunsOnXWayland()) {
        KeepAboveOwner(upper, connection, upperId, lowerId);
        return;
    }

    // Without a window manager the two are siblings under the root. With one
    // the request is redirected to it, or refused when the windows sit in
    // frames of their own: the error is taken here, not reported.
    const uint32_t values[] = {upperId, XCB_STACK_MODE_BELOW};
    std::free(xcb_request_check(
        connection, xcb_configure_window_checked(
                        connection, lowerId,
                        XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values)));

    // A window manager is asked as a pager would ask it (source 2).
    // The player has the one connection: the atom is asked for once.
    static const xcb_atom_t restack = Atom(connection, "_NET_RESTACK_WINDOW");
    if (restack != XCB_ATOM_NONE) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = lowerId;
        event.type = restack;
        event.data.data32[0] = 2;
        event.data.data32[1] = upperId;
        event.data.data32[2] = XCB_STACK_MODE_BELOW;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}
