/*
 * Connects libmpv's OpenGL render API to a GlFrames context. Create makes that context current and
 * gives the engine a loader for GL functions. Each frame is then rendered into the GlFrames
 * framebuffer, flushed, and its texture handed to the picture window. Each method that reaches the
 * render context first makes the GL context current through the scoped guard.
 */
#include "platform/gl_output.h"

#include "platform/gl_frames.h"
#include "platform/picture_window.h"

#include <QOpenGLContext>
#include <mpv/render_gl.h>

namespace {
// The loader libmpv calls for each GL function name; context is the QOpenGLContext passed in the
// init params.
void* GlFunction(void* context, const char* name)
{
    return reinterpret_cast<void*>(static_cast<QOpenGLContext*>(context)->getProcAddress(name));
}
} // namespace

GlOutput::GlOutput(std::unique_ptr<GlFrames> frames) : gl_(std::move(frames)) {}

std::unique_ptr<GlOutput> GlOutput::Create(mpv_handle* mpv)
{
    std::unique_ptr<GlFrames> frames = GlFrames::Create();
    if (!frames)
        return nullptr;
    std::unique_ptr<GlOutput> output(new GlOutput(std::move(frames)));
    GlFrames::Current current(output->gl_.get());
    if (!current)
        return nullptr;
    mpv_opengl_init_params init{&GlFunction, output->gl_->Context()};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    // If the engine refuses the context, output is destroyed here, and its destructor makes the GL
    // context current again.
    if (!output->CreateContext(mpv, params))
        return nullptr;
    return output;
}

GlOutput::~GlOutput()
{
    // The renderer may still touch its context as it goes.
    GlFrames::Current current(gl_.get());
    FreeContext();
}

void GlOutput::EngineGoing()
{
    GlFrames::Current current(gl_.get());
    // As in the destructor, the render context is freed with its GL context current, because
    // libmpv releases its GL objects there.
    FreeContext();
}

int GlOutput::MaxSide() const { return gl_->MaxSide(); }

void GlOutput::SkipFrame()
{
    GlFrames::Current current(gl_.get());
    RenderedOutput::SkipFrame();
}

bool GlOutput::DrawFrame(PictureWindow& window, QSize size, const QRectF& part)
{
    GlFrames::Current current(gl_.get());
    // With no current context no framebuffer is asked for. An empty size, or one over MaxSide,
    // also gives 0, and the frame is reported as not drawn.
    const unsigned fbo = current ? gl_->Framebuffer(size) : 0;
    if (!fbo)
        return false;
    // Rows top first, as the window expects; only the default framebuffer
    // would need flipping.
    mpv_opengl_fbo target{static_cast<int>(fbo), size.width(), size.height(), 0};
    // noWait 0 tells render to return at once instead of waiting for the frame's target display
    // time.
    int flip = 0, noWait = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flip},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(Context(), params) < 0)
        return true; // as in memory: this frame is not shown
    // The flush comes before the texture is handed on, so the widget's context sees the finished
    // frame.
    gl_->Flush();
    window.PresentTexture(gl_->Texture(), size, part, Geometry().destination);
    return true;
}
