#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// How the media device draws its frames: in memory and painted by the
// picture window; with OpenGL into a texture the window shows; or by the
// engine's own video output straight into a window of the picture window's,
// on its own threads (X11 only).
enum class RenderPath { Software, OpenGL, Engine };

// True for renderer names (GL_RENDERER) of rasterizers that run on the CPU,
// where OpenGL gains nothing over the software renderer.
bool IsSoftwareRasterizer(std::string_view renderer);

// Picks the render path. `forced` is QUENBY_RENDER ("gl", "sw" or "engine";
// anything else chooses by itself), `platform` the Qt platform's name (empty
// without a GUI application). On X11 the engine draws by itself unless told
// otherwise. `probe` makes an OpenGL context and names its renderer, nothing
// when none can be made; it is only called where OpenGL may be used, so the
// OpenGL stack is not loaded for nothing.
RenderPath ChooseRenderPath(std::string_view forced, std::string_view platform,
                            const std::function<std::optional<std::string>()>& probe);

// How the engine decodes video for a render path and, on the engine's own
// path, its video output driver: in hardware ("auto-safe") where the
// engine's GPU renderer draws (its "gpu" output, or OpenGL through the
// render API), in software ("no") where frames are drawn by the CPU anyway
// (the "x11" output, frames rendered in memory), since copying decoded
// frames back from the GPU would cost more than it saves. A file the
// hardware cannot decode falls back to software by itself.
std::string HardwareDecoding(RenderPath path, std::string_view driver);
