/*
 * Renders the engine's frames with mpv's software renderer straight into the picture window's
 * in-memory surface. Create makes the software render context; DrawFrame renders each frame at the
 * requested size into that surface and has the window present the shown part.
 */
#include "platform/memory_output.h"

#include "platform/picture_window.h"

#include <QtEndian>
#include <mpv/render.h>

namespace {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr char kSurfaceFormat[] = "bgr0"; // QImage::Format_RGB32 in memory order
#else
constexpr char kSurfaceFormat[] = "0rgb";
#endif
} // namespace

std::unique_ptr<MemoryOutput> MemoryOutput::Create(mpv_handle* mpv)
{
    std::unique_ptr<MemoryOutput> output(new MemoryOutput());
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (!output->CreateContext(mpv, params))
        return nullptr;
    return output;
}

bool MemoryOutput::DrawFrame(PictureWindow& window, QSize size, const QRectF& part)
{
    QImage& surface = window.Surface(size);
    if (surface.isNull())
        return true; // no memory for it: this frame is not shown
    int sides[2] = {size.width(), size.height()};
    // The engine writes each row at the surface's own line length, so any padding QImage keeps at
    // row ends is respected.
    std::size_t stride = static_cast<std::size_t>(surface.bytesPerLine());
    // Zero keeps the render from waiting for the frame's target time.
    int noWait = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, sides},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>(kSurfaceFormat)},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, surface.bits()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    // A negative result is an mpv error: nothing is presented, yet true is still returned.
    if (mpv_render_context_render(Context(), params) >= 0)
        window.Present(part, Geometry().destination);
    return true;
}
