#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

#include "platform/picture_window.h"

// What the picture shows and where: the video's size (empty: no picture to
// show, as with no file or a file without video), the part of it shown and
// the rectangle of the window it is scaled into.
struct PictureGeometry {
    QSize video;
    QRect source, destination;
    bool Visible() const { return !video.isEmpty() && !source.isEmpty() && !destination.isEmpty(); }
};

// Where the engine's picture goes: into the picture window the player
// attached, drawn one of three ways (see MakePictureOutput). The media
// device tells it the window and the geometry; the output draws.
class PictureOutput {
public:
    virtual ~PictureOutput() = default;
    PictureOutput() = default;
    PictureOutput(const PictureOutput&) = delete;
    PictureOutput& operator=(const PictureOutput&) = delete;

    // The picture goes to `window` and is drawn there as it stands.
    virtual void Attach(PictureWindow* window);
    // The window is given up: the picture leaves it at once.
    virtual void Detach();
    // The window is given up, but may be given straight back; Settle()
    // finishes what a release left, before anything else is done.
    virtual void Release() { Detach(); }
    virtual void Settle() {}
    // The geometry changed: the picture is drawn again as it stands.
    void SetGeometry(const PictureGeometry& geometry);
    // A file was opened (with a picture or not), or closed.
    virtual void FileOpened() {}
    // The engine is about to go: what the output holds of it goes first.
    // (The output itself goes after the engine, whose window it may hold.)
    virtual void EngineGoing() {}
    // Takes what the engine posted (frames) while the event loop does not
    // run; see MpvEngine::WaitUntil.
    virtual void TakeFrames() {}
    // The output could not go on (OpenGL failed): it wants replacing by
    // MakeFallbackOutput. onFailed is called as it fails, from inside it.
    virtual bool Failed() const { return false; }
    std::function<void()> onFailed;
    // The window the picture goes to, if any.
    PictureWindow* AttachedWindow() const { return window_.data(); }
    const PictureGeometry& Geometry() const { return geometry_; }

    // For the suites: how the picture is drawn.
    virtual bool UsesOpenGL() const { return false; }
    virtual bool DrawsItself() const { return false; }

    // Whether the picture stands still (not playing, no seek on its way),
    // and how the engine draws it again where it stands (a seek to there):
    // an output that missed a frame asks for it (see EngineWindowOutput).
    std::function<bool()> standsStill;
    std::function<void()> redrawByEngine;

protected:
    // Draws the picture as it stands (or nothing, where it is not visible).
    virtual void Redraw() = 0;
    PictureWindow* Window() const { return window_.data(); }

    QPointer<PictureWindow> window_;

private:
    PictureGeometry geometry_;
};
