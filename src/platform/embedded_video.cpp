#include "platform/embedded_video.h"

#include "platform/device_pixels.h"
#include "platform/picture_window.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// A parked picture is a single pixel far off the screen.
const QRect kParked(0, 0, 1, 1);
const QRect kParkPlace(-20000, -20000, 1, 1);
// Largest side of the surface the engine draws the whole frame into.
constexpr int kMaxSide = 4096;

// The toolkit's own connection, where its windows are made.
xcb_connection_t* ToolkitConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits until the server has carried out every request sent so far.
void RoundTrip(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool ServerHasExtension(xcb_connection_t* connection, const char* name)
{
    const xcb_query_extension_cookie_t cookie =
        xcb_query_extension(connection, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

// A plain window that selects no events: input passes through to its
// parent, and the engine may map windows of its own inside it.
std::uint32_t MakeWindow(xcb_connection_t* c, const xcb_screen_t* screen, std::uint32_t parent,
                         const QRect& r, bool overrideRedirect)
{
    const std::uint32_t id = xcb_generate_id(c);
    const std::uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT;
    const std::uint32_t values[] = {screen->black_pixel, overrideRedirect ? 1u : 0u};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, id, parent, static_cast<int16_t>(r.x()),
                      static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                      static_cast<uint16_t>(r.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, mask, values);
    xcb_map_window(c, id);
    return id;
}
} // namespace

EmbeddedVideo::EmbeddedVideo()
{
    // A connection of its own, not the toolkit's: the engine can be given
    // its window, and start on a file, before the toolkit has started.
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (; screens.rem > 0 && screenNumber > 0; --screenNumber)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.rem > 0 ? screens.data : nullptr;
    if (!screen)
        return;
    // The engine waits for its window to be mapped before it draws the
    // first frame, so every window of the chain is always mapped.
    park_ = MakeWindow(connection_, screen, screen->root, kParkPlace, true);
    clip_ = MakeWindow(connection_, screen, park_, kParked, false);
    surface_ = MakeWindow(connection_, screen, clip_, kParked, false);
    // The engine draws on a connection of its own: the window is there first.
    RoundTrip(connection_);
}

EmbeddedVideo::~EmbeddedVideo()
{
    if (!connection_)
        return;
    if (park_)
        Hide();
    xcb_disconnect(connection_); // and with it the windows made on it
}

void EmbeddedVideo::DropErrors()
{
    // Nothing is selected here, so all that comes are errors of requests
    // that found a window gone; they need no answer.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
        std::free(event);
}

void EmbeddedVideo::Place(std::uint32_t window, const QRect& r)
{
    const std::uint32_t values[] = {static_cast<std::uint32_t>(r.x()),
                                    static_cast<std::uint32_t>(r.y()),
                                    static_cast<std::uint32_t>(std::max(r.width(), 1)),
                                    static_cast<std::uint32_t>(std::max(r.height(), 1))};
    xcb_configure_window(connection_, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                             | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
}

void EmbeddedVideo::Show(PictureWindow& window, QSize videoSize, const QRect& source,
                         const QRect& logicalDestination)
{
    // The X windows here are the server's, in device pixels.
    const QRect destination = ToDevicePixels(logicalDestination, DeviceRatio(window));
    if (!surface_)
        return;
    if (videoSize.isEmpty() || source.isEmpty() || destination.isEmpty()) {
        Hide();
        return;
    }
    DropErrors();
    if (shownIn_ != &window) {
        Hide();
        // The picture window is made on the toolkit's connection: it must be
        // on the server before the picture can go into it.
        const auto target = static_cast<std::uint32_t>(window.winId());
        WaitForWindows();
        xcb_reparent_window(connection_, clip_, target, static_cast<int16_t>(destination.x()),
                            static_cast<int16_t>(destination.y()));
        shownIn_ = &window;
        // A window that goes takes its child windows with it: the picture
        // leaves it first.
        closing_ = QObject::connect(&window, &PictureWindow::Closing, &window, [this] { Hide(); });
    }
    // The whole frame at the scale that maps the source onto the destination,
    // shifted so the source's corner lies on the clip's; the clip cuts the
    // rest away.
    // Very large scales (a tiny crop) are capped, as for frames rendered
    // here: the engine would allocate the whole scaled frame.
    const double kx = std::min(double(destination.width()) / source.width(),
                               double(kMaxSide) / videoSize.width());
    const double ky = std::min(double(destination.height()) / source.height(),
                               double(kMaxSide) / videoSize.height());
    small_ = false;
    Place(clip_, destination);
    Place(surface_, QRect(int(std::lround(-source.x() * kx)), int(std::lround(-source.y() * ky)),
                          int(std::lround(videoSize.width() * kx)),
                          int(std::lround(videoSize.height() * ky))));
    xcb_flush(connection_);
    window.SetEngineShowing(true, logicalDestination);
}

void EmbeddedVideo::Hide(bool shrink)
{
    if (!shownIn_) {
        if (shrink)
            Shrink();
        return;
    }
    QObject::disconnect(closing_);
    xcb_reparent_window(connection_, clip_, park_, 0, 0);
    if (shrink)
        Shrink();
    // The picture window may go next, on the toolkit's connection, and take
    // whatever is still in it: the picture is out before this returns.
    RoundTrip(connection_);
    DropErrors();
    shownIn_->SetEngineShowing(false);
    shownIn_ = nullptr;
}

void EmbeddedVideo::WaitForWindows()
{
    if (xcb_connection_t* toolkit = ToolkitConnection())
        RoundTrip(toolkit);
}

void EmbeddedVideo::Shrink()
{
    if (!surface_ || shownIn_ || small_)
        return;
    // Parked small, the engine's drawing costs next to nothing.
    Place(clip_, kParked);
    Place(surface_, kParked);
    xcb_flush(connection_);
    small_ = true;
}

std::string EmbeddedVideo::OutputForDisplay() const
{
    // Direct rendering on a GPU goes through DRI; a server without it (Xvfb,
    // a remote display) would run OpenGL on the CPU.
    if (connection_
        && (ServerHasExtension(connection_, "DRI3") || ServerHasExtension(connection_, "DRI2")))
        return "gpu";
    return "x11";
}
