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

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
}

// The platform Qt will choose: the one named, else X11 where there is a
// display, else Wayland.
std::string PlatformFromEnvironment()
{
    std::string platform = Environment("QT_QPA_PLATFORM");
    if (platform.empty())
        platform = !Environment("DISPLAY").empty()           ? "xcb"
                   : !Environment("WAYLAND_DISPLAY").empty() ? "wayland"
                                                             : "";
    return platform;
}
} // namespace

bool OpenGlPictureWanted()
{
    const std::string forced = Environment("QUENBY_RENDER");
    if (forced == "gl")
        return true;
    if (forced == "sw")
        return false;
    return ChooseRenderPath(forced, PlatformFromEnvironment(),
                            [] { return std::optional<std::string>("gpu"); })
           == RenderPath::OpenGL;
}

bool EngineOutputWanted()
{
    return ChooseRenderPath(Environment("QUENBY_RENDER"), PlatformFromEnvironment(), nullptr)
           == RenderPath::Engine;
}

RenderPath CurrentRenderPath()
{
    const std::string forced = Environment("QUENBY_RENDER");
    // Before the application object, only the engine's own output can be
    // chosen (OpenGL needs the application to probe); a plain
    // QCoreApplication has no platform and no OpenGL.
    if (!QCoreApplication::instance())
        return EngineOutputWanted() ? RenderPath::Engine : RenderPath::Software;
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    return ChooseRenderPath(forced, gui ? QGuiApplication::platformName().toStdString() : "",
                            &ProcessRenderer);
}
