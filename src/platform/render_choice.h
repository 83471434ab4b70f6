#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// How the media device draws its frames.
enum class RenderPath { Software, OpenGL };

// True for renderer names (GL_RENDERER) of rasterizers that run on the CPU,
// where OpenGL gains nothing over the software renderer.
bool IsSoftwareRasterizer(std::string_view renderer);

// Picks the render path. `forced` is QUENBY_RENDER ("gl" or "sw"; anything
// else chooses by itself), `platform` the Qt platform's name (empty without a
// GUI application). `probe` makes an OpenGL context and names its renderer,
// nothing when none can be made; it is only called where OpenGL may be used.
RenderPath ChooseRenderPath(std::string_view forced, std::string_view platform,
                            const std::function<std::optional<std::string>()>& probe);
