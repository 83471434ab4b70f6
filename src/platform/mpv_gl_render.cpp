// The picture side of the media device with OpenGL: frames rendered by
// libmpv into the device's framebuffer, whose texture the picture window
// draws.
#include "platform/mpv_device.h"

#include "platform/gl_frames.h"
#include "platform/picture_window.h"

#include <mpv/render_gl.h>

bool MpvDevice::RenderGl(PictureWindow* window, QSize size, const QRectF& part)
{
    GlFrames::Current current(gl_.get());
    const unsigned fbo = current ? gl_->Framebuffer(size) : 0;
    if (!fbo)
        return false;
    // Rows top first, as the window expects; only the default framebuffer
    // would need flipping.
    mpv_opengl_fbo target{static_cast<int>(fbo), size.width(), size.height(), 0};
    int flip = 0, noWait = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flip},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(render_, params) < 0)
        return true; // as in software: this frame is not shown
    gl_->Flush();
    window->PresentTexture(gl_->Texture(), size, part, destination_);
    return true;
}
