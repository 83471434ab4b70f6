#pragma once

#include <QMetaObject>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <string>

class PictureWindow;
struct xcb_connection_t;

// The engine's own video output drawing straight into a window of ours, on
// the engine's threads: no frame passes through the GUI thread. The engine
// is given one window for good (Surface()); it is moved into whichever
// picture window shows the picture, inside a clip window at the destination
// rectangle, scaled and shifted so that the source rectangle fills it. When
// no picture window shows it, it is parked in a one-pixel window off the
// screen. The windows are plain X windows that select no input, so clicks
// pass through them to the picture window.
class EmbeddedVideo {
public:
    EmbeddedVideo();
    ~EmbeddedVideo();

    // Where the engine draws (its "wid"); 0 when there is no X server.
    // Made on a connection of its own, so it can be made before the
    // application object.
    std::int64_t Surface() const { return surface_; }
    // Shows the video of videoSize, its source rectangle scaled into the
    // destination rectangle of window (logical pixels, as the window's).
    void Show(PictureWindow& window, QSize videoSize, const QRect& source,
              const QRect& destination);
    // Shows nothing in any picture window. Parked at full size the engine
    // still draws every frame there; Shrink() makes that cost next to
    // nothing, and is left out when the picture is about to be shown again
    // at once (a new layout), so the engine need not rescale twice.
    void Hide(bool shrink = true);
    void Shrink();
    // Returns once the X server has carried out what the toolkit asked of its
    // windows so far (a picture window just shown is mapped).
    static void WaitForWindows();

    // The engine's output for this display: its OpenGL output where the X
    // server renders directly on a GPU, its plain X11 output otherwise (a
    // virtual or remote display, where OpenGL would run on the CPU).
    std::string OutputForDisplay() const;

private:
    void Place(std::uint32_t window, const QRect& rect);
    void DropErrors();

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t park_ = 0, clip_ = 0, surface_ = 0;
    PictureWindow* shownIn_ = nullptr;
    bool small_ = true;               // parked at one pixel
    QMetaObject::Connection closing_; // the picture window shown in is going
};
