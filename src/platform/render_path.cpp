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

RenderPath CurrentRenderPath()
{
    const char* forced = std::getenv("QUENBY_RENDER");
    // A plain QCoreApplication has no platform and no OpenGL.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    return ChooseRenderPath(forced ? forced : "",
                            gui ? QGuiApplication::platformName().toStdString() : "",
                            &ProcessRenderer);
}
