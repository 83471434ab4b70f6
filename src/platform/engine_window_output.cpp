#include "platform/engine_window_output.h"

#include "platform/picture_window.h"

#include <QMetaObject>

std::unique_ptr<EngineWindowOutput> EngineWindowOutput::Create()
{
    std::unique_ptr<EngineWindowOutput> output(new EngineWindowOutput());
    if (output->Surface() == 0)
        return nullptr;
    return output;
}

EngineWindowOutput::~EngineWindowOutput() = default;

void EngineWindowOutput::Attach(PictureWindow* window)
{
    // Given straight back, the picture never left.
    if (releasePending_ && window == letGo_) {
        releasePending_ = false;
        letGo_.clear();
        window_ = window;
    }
    Settle();
    PictureOutput::Attach(window);
}

void EngineWindowOutput::Detach()
{
    // The engine's picture leaves the window at once (the window may go
    // next), but is made small only when the loop comes round without it
    // being shown again.
    video_.Hide(false);
    QMetaObject::invokeMethod(
        &queue_, [this] { video_.Shrink(); }, Qt::QueuedConnection);
    PictureOutput::Detach();
}

void EngineWindowOutput::Release()
{
    // Taking the engine's window out and putting it in again would blank
    // the picture, and the engine, seeing its window unmapped, may leave the
    // next frame undrawn. (Any release still pending was settled before.)
    if (!window_) {
        Detach();
        return;
    }
    releasePending_ = true;
    letGo_ = window_;
    window_->Clear();
    window_.clear();
    QMetaObject::invokeMethod(
        &queue_, [this] { Settle(); }, Qt::QueuedConnection);
}

void EngineWindowOutput::Settle()
{
    if (!releasePending_)
        return;
    // Nothing was given back meanwhile: the picture leaves the window let go.
    releasePending_ = false;
    letGo_.clear();
    Detach();
}

void EngineWindowOutput::FileOpened() { firstFrameParked_ = !Geometry().video.isEmpty(); }

void EngineWindowOutput::Redraw()
{
    PictureWindow* window = Window();
    if (!window || !Geometry().Visible()) {
        video_.Hide();
        if (window)
            window->Clear();
        return;
    }
    const PictureGeometry& g = Geometry();
    video_.Show(*window, g.video, g.source, g.destination);
    // The engine drew the file's first frame while its picture was parked,
    // and just after a start it holds back redrawing: the picture would stay
    // empty until the next frame comes. Once the window is on the screen, an
    // exact seek to where the picture stands draws the frame again there;
    // playing, the next frame comes soon enough.
    if (!firstFrameParked_ || !window->isVisible())
        return;
    firstFrameParked_ = false;
    if (standsStill && standsStill() && redrawByEngine) {
        EmbeddedVideo::WaitForWindows();
        redrawByEngine();
    }
}
