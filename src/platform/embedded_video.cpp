#include "platform/embedded_video.h"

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

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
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

EmbeddedVideo::EmbeddedVideo() : connection_(Connection())
{
    if (!connection_)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    if (!screen)
        return;
    // The engine waits for its window to be mapped before it draws the
    // first frame, so every window of the chain is always mapped.
    park_ = MakeWindow(connection_, screen, screen->root, kParkPlace, true);
    clip_ = MakeWindow(connection_, screen, park_, kParked, false);
    surface_ = MakeWindow(connection_, screen, clip_, kParked, false);
    xcb_flush(connection_);
}

EmbeddedVideo::~EmbeddedVideo()
{
    if (!connection_ || !park_)
        return;
    Hide();
    xcb_destroy_window(connection_, park_); // and the windows in it
    xcb_flush(connection_);
}

void EmbeddedVideo::Place(std::uint32_t window, const QRect& r)
{
    const std::uint32_t values[] = {static_cast<std::uint32_t>(r.x()),
                                    static_cast<std::uint32_t>(r.y()),
                                    static_cast<std::uint32_t>(std::max(r.width(), 1)),
                                    static_cast<std::uint32_t>(std::max(r.height(), 1))};
    xcb_configure_window(connection_, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
}

void EmbeddedVideo::Show(PictureWindow& window, QSize videoSize, const QRect& source,
                         const QRect& destination)
{
    if (!surface_)
        return;
    if (videoSize.isEmpty() || source.isEmpty() || destination.isEmpty()) {
        Hide();
        return;
    }
    if (shownIn_ != &window) {
        Hide();
        xcb_reparent_window(connection_, clip_, static_cast<std::uint32_t>(window.winId()),
                            static_cast<int16_t>(destination.x()),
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
    window.SetEngineShowing(true);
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
    xcb_flush(connection_);
    shownIn_->SetEngineShowing(false);
    shownIn_ = nullptr;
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

std::string EmbeddedVideo::OutputForDisplay()
{
    xcb_connection_t* connection = Connection();
    // Direct rendering on a GPU goes through DRI; a server without it (Xvfb,
    // a remote display) would run OpenGL on the CPU.
    if (connection &&
        (ServerHasExtension(connection, "DRI3") || ServerHasExtension(connection, "DRI2")))
        return "gpu";
    return "x11";
}
