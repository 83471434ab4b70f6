/*
 * Decides how frames are drawn and whether the engine decodes in hardware, from plain strings, so
 * the rules hold without a display. ChooseRenderPath looks at the forced value, then the platform,
 * and only then calls the probe; HardwareDecoding maps the chosen path to the engine's value.
 */
#include "platform/render_choice.h"

#include <algorithm>
#include <cctype>

namespace {
std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The cast through unsigned char keeps tolower defined for bytes above 0x7F.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
} // namespace

bool IsSoftwareRasterizer(std::string_view renderer)
{
    const std::string name = Lower(renderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software"})
        if (name.find(cpu) != std::string::npos)
            return true;
    return false;
}

RenderPath ChooseRenderPath(std::string_view forced, std::string_view platform,
                            const std::function<std::optional<std::string>()>& probe)
{
    const std::string force = Lower(forced);
    // "sw" wins even with a display; "gl" only skips the engine path and the rasterizer check, and
    // still needs a context from the probe.
    if (force == "sw")
        return RenderPath::Software;
    // Without a display there is nothing for OpenGL to draw on.
    if (platform.empty() || platform == "offscreen" || platform == "minimal")
        return RenderPath::Software;
    // The engine's own output needs a window of the X server to draw into.
    if (platform == "xcb" && force != "gl")
        return RenderPath::Engine;
    const std::optional<std::string> renderer = probe ? probe() : std::nullopt;
    if (!renderer)
        return RenderPath::Software;
    if (force == "gl")
        return RenderPath::OpenGL;
    return IsSoftwareRasterizer(*renderer) ? RenderPath::Software : RenderPath::OpenGL;
}

std::string HardwareDecoding(RenderPath path, std::string_view driver)
{
    switch (path) {
    case RenderPath::Engine: return driver == "gpu" ? "auto-safe" : "no";
    case RenderPath::OpenGL: return "auto-safe";
    case RenderPath::Software: return "no";
    }
    return "no";
}
