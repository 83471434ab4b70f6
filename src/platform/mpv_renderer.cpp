// The media device's renderer: which one, made and freed.
#include "platform/mpv_device.h"

#include "platform/gl_frames.h"

#include <QOpenGLContext>
#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace {
// libmpv calls this to look up OpenGL functions while it builds its render context; the opaque
// pointer it passes back is the QOpenGLContext given in the init parameters below.
void* GlFunction(void* context, const char* name)
{
    return reinterpret_cast<void*>(static_cast<QOpenGLContext*>(context)->getProcAddress(name));
}
} // namespace

// Tries an OpenGL render context when asked. It falls back to the software renderer when GlFrames
// cannot be made, when its context cannot be made current, or when libmpv refuses.
void MpvDevice::CreateRenderer(bool openGL)
{
    std::unique_ptr<GlFrames> frames;
    if (openGL)
        frames = GlFrames::Create();
    if (frames) {
        // The context stays current through the creation, since libmpv sets up its OpenGL state
        // there.
        GlFrames::Current current(frames.get());
        mpv_opengl_init_params init{&GlFunction, frames->Context()};
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (current && mpv_render_context_create(&render_, mpv_, params) >= 0) {
            gl_ = std::move(frames);
            mpv_render_context_set_update_callback(render_, &MpvDevice::OnRenderUpdate, this);
            return;
        }
        // Cleared so that the software attempt and later null checks never see what a refused
        // creation left.
        render_ = nullptr;
    }
    frames.reset();
    CreateSoftwareRenderer();
}

void MpvDevice::CreateSoftwareRenderer()
{
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    // On refusal render_ stays null, no update callback is set, and Render does nothing.
    if (mpv_render_context_create(&render_, mpv_, params) < 0)
        render_ = nullptr;
    else
        mpv_render_context_set_update_callback(render_, &MpvDevice::OnRenderUpdate, this);
}

void MpvDevice::FreeRenderer()
{
    if (render_) {
        // Waits for an update callback in progress, so none comes after.
        mpv_render_context_set_update_callback(render_, nullptr, nullptr);
        // The OpenGL context is current while libmpv frees its objects in it; gl_ goes only after
        // the render context that used it.
        GlFrames::Current current(gl_.get());
        mpv_render_context_free(render_);
        render_ = nullptr;
    }
    gl_.reset();
}

void MpvDevice::FallBackToSoftware()
{
    FreeRenderer();
    CreateSoftwareRenderer();
    // Losing its renderer turned the video off; choosing the track again
    // brings it back on the new one, where it was.
    if (open_ && hasVideo_) {
        // The track shown is read before video is switched off and on again. With none reported,
        // "auto" picks one.
        char* track = mpv_get_property_string(mpv_, "current-tracks/video/id");
        const char* noVideo[] = {"set", "vid", "no", nullptr};
        mpv_command(mpv_, noVideo);
        const char* video[] = {"set", "vid", track ? track : "auto", nullptr};
        mpv_command(mpv_, video);
        mpv_free(track);
    }
}
