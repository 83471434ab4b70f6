/*
 * Moves a window by left-button drag once the pointer has gone the platform's drag distance from
 * the press. The window system is asked to run the move first; if it refuses, the window follows
 * each pointer update with the press point kept under the pointer. Calls run Arm, then Follow for
 * each movement, then End.
 */
#include "platform/window_drag.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
// _NET_WM_MOVERESIZE's direction that calls a move off.
constexpr std::uint32_t kMoveResizeCancel = 11;

// Asks the window manager to end a move it runs for window (X11 only).
void CancelSystemMove(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // Interned once per process on first use and reused; a failed lookup leaves it as none, and
    // cancelling is then skipped.
    static const xcb_atom_t moveResize = [connection] {
        const char* name = "_NET_WM_MOVERESIZE";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }();
    if (moveResize == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = moveResize;
    event.data.data32[2] = kMoveResizeCancel;
    event.data.data32[3] = 1; // the left button
    event.data.data32[4] = 1; // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}
} // namespace

void WindowDrag::Arm(QPoint globalPointer)
{
    armed_ = true;
    following_ = false;
    systemMove_ = false;
    press_ = globalPointer;
}

bool WindowDrag::Follow(QWidget& window, QPoint globalPointer, bool leftHeld)
{
    if (!leftHeld) {
        // The release went elsewhere: the move ends with the button all the same.
        const bool taken = armed_ || following_;
        armed_ = following_ = false;
        return taken;
    }
    if (armed_) {
        // Below the drag distance the press is held as a possible click, and the event still
        // counts as taken.
        if ((globalPointer - press_).manhattanLength() < QApplication::startDragDistance())
            return true;
        armed_ = false;
        if (window.windowHandle() && window.windowHandle()->startSystemMove()) {
            systemMove_ = true;
            return true;
        }
        following_ = true;
        // grip_ is the press point relative to the window's origin: a press at global (500,300) on
        // a window at (400,250) gives (100,50), and a pointer at (600,320) then puts the window at
        // (500,270).
        grip_ = press_ - window.pos();
    }
    if (!following_)
        return false;
    window.move(globalPointer - grip_);
    return true;
}

bool WindowDrag::End(QWidget& window)
{
    const bool taken = armed_ || following_ || systemMove_;
    if (systemMove_)
        CancelSystemMove(window);
    armed_ = following_ = systemMove_ = false;
    return taken;
}
