#pragma once

#include "platform/render_choice.h"

// The render path for a device or picture window made now: QUENBY_RENDER as
// set at this moment, the Qt platform, and the renderer of the OpenGL context
// this process can make (looked for once). GUI thread only.
RenderPath CurrentRenderPath();
