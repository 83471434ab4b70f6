#pragma once

#include "platform/render_choice.h"

// The render path for a device or picture window made now: QUENBY_RENDER as
// set at this moment, the Qt platform, and the renderer of the OpenGL context
// this process can make (looked for once). GUI thread only. Before the
// application object exists, the engine's own output or else the software
// path (see EngineOutputWanted).
RenderPath CurrentRenderPath();

// Before the application object exists: whether the picture may be drawn
// with OpenGL, so that the OpenGL contexts must be shared. Sharing makes Qt
// create a context at once, which loads the whole OpenGL stack; on X11 the
// engine draws by itself and needs none of it.
bool OpenGlPictureWanted();

// Before the application object exists: whether the engine will draw by
// itself (Qt will run on X11), so that the device can be made, and start on
// a file, while the application object is made.
bool EngineOutputWanted();
