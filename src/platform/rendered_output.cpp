#include "platform/rendered_output.h"

#include "platform/picture_window.h"

#include <QMetaObject>
#include <mpv/render.h>

#include <algorithm>
#include <cmath>

namespace {
// Largest side of the surface the frame is rendered into.
constexpr int kMaxSurfaceSide = 4096;
} // namespace

RenderedOutput::~RenderedOutput() { FreeContext(); }

bool RenderedOutput::CreateContext(mpv_handle* mpv, mpv_render_param* params)
{
    if (mpv_render_context_create(&render_, mpv, params) < 0) {
        render_ = nullptr;
        return false;
    }
    mpv_render_context_set_update_callback(render_, &RenderedOutput::OnUpdate, this);
    return true;
}

void RenderedOutput::FreeContext()
{
    if (!render_)
        return;
    // Waits for an update callback in progress, so none comes after.
    mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    mpv_render_context_free(render_);
    render_ = nullptr;
}

void RenderedOutput::OnUpdate(void* self)
{
    auto* output = static_cast<RenderedOutput*>(self);
    if (!output->posted_.exchange(true))
        QMetaObject::invokeMethod(
            &output->queue_, [output] { output->RenderWanted(); }, Qt::QueuedConnection);
}

void RenderedOutput::TakeFrames()
{
    if (posted_)
        RenderWanted();
}

void RenderedOutput::RenderWanted()
{
    posted_ = false;
    if (render_ && (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME))
        Redraw();
}

int RenderedOutput::MaxSide() const { return kMaxSurfaceSide; }

void RenderedOutput::SkipFrame()
{
    int skip = 1, noWait = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(render_, params);
}

void RenderedOutput::Redraw()
{
    if (!render_ || failed_)
        return;
    PictureWindow* window = Window();
    const PictureGeometry& g = Geometry();
    if (!window || !g.Visible()) {
        if (window)
            window->Clear();
        SkipFrame();
        return;
    }
    // The whole frame is rendered at the scale that maps the source rectangle
    // onto the destination, and only the source's part of it is shown; so a
    // crop needs no change of the video chain. Very large scales are capped
    // and the painter makes up the rest.
    const double scaleX = double(g.destination.width()) / g.source.width();
    const double scaleY = double(g.destination.height()) / g.source.height();
    const int maxSide = std::min(kMaxSurfaceSide, MaxSide());
    const int w = std::clamp(int(std::lround(g.video.width() * scaleX)), 1, maxSide);
    const int h = std::clamp(int(std::lround(g.video.height() * scaleY)), 1, maxSide);
    const double kx = double(w) / g.video.width(), ky = double(h) / g.video.height();
    const QRectF part(g.source.x() * kx, g.source.y() * ky, g.source.width() * kx,
                      g.source.height() * ky);
    if (DrawFrame(*window, QSize(w, h), part))
        return;
    failed_ = true;
    if (onFailed)
        onFailed();
}
