#include "platform/render_path.h"

#include "platform/gl_frames.h"

#include <QGuiApplication>

#include <cstdlib>

namespace {
std::optional<std::string> ProcessRenderer()
{
    // Making a context takes a while and its renderer does not change.
    static const std::optional<std::string> renderer = []() -> std::optional<std::string> {
        const std::unique_ptr<GlFrames> frames = GlFrames::Create();
        if (!frames)
            return std::nullopt;
        return frames->Renderer().toStdString();
    }();
    return renderer;
}
} // namespace

bool OpenGlPictureWanted()
{
    const auto env = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    const std::string forced = env("QUENBY_RENDER");
    if (forced == "gl")
        return true;
    if (forced == "sw")
        return false;
    // The platform Qt will choose: the one named, else X11 where there is a
    // display, else Wayland.
    std::string platform = env("QT_QPA_PLATFORM");
    if (platform.empty())
        platform = !env("DISPLAY").empty() ? "xcb" : !env("WAYLAND_DISPLAY").empty() ? "wayland" : "";
    return ChooseRenderPath(forced, platform, [] { return std::optional<std::string>("gpu"); }) ==
           RenderPath::OpenGL;
}

RenderPath CurrentRenderPath()
{
    const char* forced = std::getenv("QUENBY_RENDER");
    // A plain QCoreApplication has no platform and no OpenGL.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    return ChooseRenderPath(forced ? forced : "",
                            gui ? QGuiApplication::platformName().toStdString() : "",
                            &ProcessRenderer);
}
