#pragma once

#include "platform/render_choice.h"

// The render path for a device or picture window made now: QUENBY_RENDER as
// set at this moment, the Qt platform, and the renderer of the OpenGL context
// this process can make (looked for once). GUI thread only.
RenderPath CurrentRenderPath();

// Before the application object exists: whether the picture may be drawn
// with OpenGL, so that the OpenGL contexts must be shared. Sharing makes Qt
// create a context at once, which loads the whole OpenGL stack; on X11 the
// engine draws by itself and needs none of it.
bool OpenGlPictureWanted();
