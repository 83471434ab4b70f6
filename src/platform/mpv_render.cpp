// The picture side of the media device: frames rendered by libmpv into the
// attached picture window, by the software renderer or (see mpv_gl_render.cpp)
// with OpenGL.
#include "platform/mpv_device.h"

#include "platform/embedded_video.h"
#include "platform/gl_frames.h"
#include "platform/picture_window.h"

#include <QMetaObject>
#include <QtEndian>
#include <mpv/render.h>

#include <algorithm>
#include <cmath>

namespace {
// Largest side of the surface the frame is rendered into.
constexpr int kMaxSurfaceSide = 4096;

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr char kSurfaceFormat[] = "bgr0"; // QImage::Format_RGB32 in memory order
#else
constexpr char kSurfaceFormat[] = "0rgb";
#endif
} // namespace

void MpvDevice::OnRenderUpdate(void* self)
{
    auto* device = static_cast<MpvDevice*>(self);
    if (!device->renderPosted_.exchange(true))
        QMetaObject::invokeMethod(
            device, [device] { device->RenderWanted(); }, Qt::QueuedConnection);
}

void MpvDevice::RenderWanted()
{
    renderPosted_ = false;
    if (render_ && (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME))
        Render();
}

void MpvDevice::Render()
{
    if (embedded_) {
        PlaceEmbedded();
        return;
    }
    if (!render_)
        return;
    PictureWindow* window = window_.data();
    const bool visible =
        window && open_ && hasVideo_ && !destination_.isEmpty() && !source_.isEmpty();
    int noWait = 0;
    if (!visible) {
        if (window)
            window->Clear();
        // Nobody looks at the picture, but the frame must still be taken or
        // the engine waits for it.
        int skip = 1;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        GlFrames::Current current(gl_.get()); // the OpenGL renderer may still touch its context
        mpv_render_context_render(render_, params);
        return;
    }

    // The whole frame is rendered at the scale that maps the source rectangle
    // onto the destination, and only the source's part of it is shown; so a
    // crop needs no change of the video chain. Very large scales are capped
    // and the painter makes up the rest.
    const double scaleX = double(destination_.width()) / source_.width();
    const double scaleY = double(destination_.height()) / source_.height();
    const int maxSide = gl_ ? std::min(kMaxSurfaceSide, gl_->MaxSide()) : kMaxSurfaceSide;
    const int w = std::clamp(int(std::lround(width_ * scaleX)), 1, maxSide);
    const int h = std::clamp(int(std::lround(height_ * scaleY)), 1, maxSide);
    const double kx = double(w) / width_, ky = double(h) / height_;
    const QRectF part(source_.x() * kx, source_.y() * ky, source_.width() * kx,
                      source_.height() * ky);
    if (gl_) {
        if (RenderGl(window, QSize(w, h), part))
            return;
        FallBackToSoftware();
        if (!render_)
            return;
    }
    QImage& surface = window->Surface(QSize(w, h));
    if (surface.isNull())
        return;
    int size[2] = {w, h};
    std::size_t stride = static_cast<std::size_t>(surface.bytesPerLine());
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>(kSurfaceFormat)},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, surface.bits()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(render_, params) < 0)
        return;
    window->Present(part, destination_);
}

void MpvDevice::Redraw()
{
    // Renders the current frame again (mpv keeps it), so that a paused
    // picture follows a new window, destination or crop at once.
    if (window_)
        Render();
}

void MpvDevice::DetachWindowSoon()
{
    // The layout takes the picture from its window and most often gives it
    // straight back. Taking the engine's window out and putting it in again
    // would blank the picture, and the engine, seeing its window unmapped,
    // may leave the next frame undrawn. (Any detach still pending was
    // finished before this command.)
    if (!embedded_ || !window_) {
        DetachWindow();
        return;
    }
    detachPending_ = true;
    letGo_ = window_;
    window_->Clear();
    window_ = nullptr;
    QMetaObject::invokeMethod(
        this, [this] { FinishDetach(); }, Qt::QueuedConnection);
}

void MpvDevice::FinishDetach()
{
    if (!detachPending_)
        return;
    // Nothing was given back meanwhile: the picture leaves the window let go.
    detachPending_ = false;
    letGo_.clear();
    DetachWindow();
}

void MpvDevice::DetachWindow()
{
    // The engine's picture leaves the window at once (the window may go
    // next), but is made small only when the loop comes round without it
    // being shown again.
    if (embedded_) {
        embedded_->Hide(false);
        QMetaObject::invokeMethod(
            this, [this] { embedded_->Shrink(); }, Qt::QueuedConnection);
    }
    if (window_)
        window_->Clear();
    window_ = nullptr;
}

void MpvDevice::PlaceEmbedded()
{
    PictureWindow* window = window_.data();
    const bool visible =
        window && open_ && hasVideo_ && !destination_.isEmpty() && !source_.isEmpty();
    if (!visible) {
        embedded_->Hide();
        if (window)
            window->Clear();
        return;
    }
    embedded_->Show(*window, QSize(width_, height_), source_, destination_);
    // The engine drew the file's first frame while its picture was parked,
    // and just after a start it holds back redrawing: the picture would stay
    // empty until the next frame comes. Once the window is on the screen, an
    // exact seek to where the picture stands draws the frame again there;
    // playing, the next frame comes soon enough.
    if (!firstFrameParked_ || !window->isVisible())
        return;
    firstFrameParked_ = false;
    if (mode_ == Mode::Playing || seekRunning_ || seekWaiting_)
        return;
    embedded_->WaitForWindows();
    SeekExactly(Position());
}
