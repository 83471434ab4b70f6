#pragma once

#include "platform/picture_output.h"

#include <QObject>
#include <QRectF>
#include <QSize>

#include <atomic>

struct mpv_handle;
struct mpv_render_context;
struct mpv_render_param;

// Frames rendered by libmpv on the GUI thread, at the scale the picture is
// shown at, and handed to the picture window; how they are rendered is the
// subclass's (OpenGL or memory). The engine announces each frame from its
// threads.
class RenderedOutput : public PictureOutput {
public:
    ~RenderedOutput() override;
    void TakeFrames() override;
    bool Failed() const override { return failed_; }
    void EngineGoing() override { FreeContext(); }

protected:
    RenderedOutput() = default;
    // Makes the render context with these parameters; false when the engine
    // refused.
    bool CreateContext(mpv_handle* mpv, mpv_render_param* params);
    // Frees the render context; a subclass whose context needs more (its
    // OpenGL context current) calls it itself first.
    void FreeContext();
    mpv_render_context* Context() const { return render_; }

    void Redraw() override;
    // Renders the whole frame at `size` and shows `part` of it in the
    // window's destination; false when rendering failed for good.
    virtual bool DrawFrame(PictureWindow& window, QSize size, const QRectF& part) = 0;
    // Takes the frame without drawing it (nobody looks, but the engine waits
    // for it to be taken).
    virtual void SkipFrame();
    // The largest side of the frame rendered.
    virtual int MaxSide() const;

private:
    void RenderWanted();
    static void OnUpdate(void* self);

    mpv_render_context* render_ = nullptr;
    std::atomic<bool> posted_{false};
    bool failed_ = false;
    QObject queue_; // what the engine's threads post to
};
