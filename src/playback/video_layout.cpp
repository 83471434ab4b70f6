#include "playback/video_layout.h"

#include "platform/desktop_window.h"
#include "playback/full_screen_destination.h"

#include <climits>

WindowedSize WindowedSizeFor(int sizeIndex, int nativeWidth, int nativeHeight, int screenWidth,
                             int screenHeight)
{
    static constexpr double kFactor[6] = {0.5, 0.75, 1.0, 1.5, 2.0, 3.0};
    static constexpr int kPercent[6] = {50, 75, 100, 150, 200, 300};
    if (sizeIndex < 0)
        return {};
    if (sizeIndex > 5)
        return {screenWidth, screenHeight - 2, 0};
    return {static_cast<int>(nativeWidth * kFactor[sizeIndex]),
            static_cast<int>(nativeHeight * kFactor[sizeIndex]), kPercent[sizeIndex]};
}

namespace {
void LayoutFullScreen(PlayerState& s, MediaDevice& device, LayoutWindows& windows)
{
    // (The control panel, while it shows, is put over the picture by the
    // caller once this is done.)
    // The screen as it is now: it may have changed since full screen began.
    const QRect screen = DesktopWindow::ScreenRect();
    s.video.screenWidth = screen.width();
    s.video.screenHeight = screen.height();
    windows.CoverScreen(screen);
    SetFullScreenDestination(s);
    device.PutDestination(s.video.destX, s.video.destY + s.video.videoTopMargin, s.video.destWidth,
                          s.video.destHeight);
    if (!s.windows.panelShown) {
        windows.DestroyMask();
        device.Pause();
        windows.BuildMask();
        s.windows.resumeCountdown = kResumeTicks;
    }
}

// The picture in the video window, directly beneath the bar.
void LayoutWindowed(PlayerState& s, MediaDevice& device, LayoutWindows& windows)
{
    windows.PlaceVideoWindow(s.settings.videoWindowX, s.settings.videoWindowY,
                             s.video.videoScaledWidth, s.video.videoScaledHeight);
    windows.HideDesktop();
    // The bar stays above its picture whether the player is active or not:
    // the picture goes directly beneath it, so no other window (another
    // program's, the play list editor) is covered and nobody loses the
    // focus.
    if (s.windows.appActive)
        windows.PlaceBar();
    windows.StackVideoBelowBar();
    device.DetachWindow();
    device.AttachWindow(windows.VideoHandle());
    device.PutDestination(s.video.videoX, s.video.videoY, s.video.videoScaledWidth,
                          s.video.videoScaledHeight);
}

// The picture fills the desktop; the bar goes beneath every other window,
// still above the picture.
void LayoutOnDesktop(PlayerState& s, MediaDevice& device, LayoutWindows& windows)
{
    windows.PlaceBar();
    windows.LowerBar();
    device.DetachWindowMinimized();
    device.AttachWindow(windows.DesktopHandle());
    device.PutDestination(s.video.videoX, s.video.videoY, s.video.screenWidth,
                          s.video.screenHeight - 2);
    windows.PlaceVideoWindow(s.settings.videoWindowX, s.settings.videoWindowY, 0, 0);
    s.video.zoomPercentTimer = 0;
    windows.CoverDesktop();
}
} // namespace

void LayoutVideo(PlayerState& s, MediaDevice& device, LayoutWindows& windows)
{
    s.points.indexDisplayDirty = 3;
    if (s.windows.fullScreen) {
        if (windows.HasFullScreen())
            LayoutFullScreen(s, device, windows);
        return;
    }

    const QPoint stored = windows.VideoWindowPosition();
    s.settings.videoWindowX = stored.x();
    s.settings.videoWindowY = stored.y();

    // Only whether there is a reply counts: it is empty without a picture.
    // The size used is the native size the open read, since after a layout
    // the device reports the destination last put, which would compound the
    // steps (and a 0 x 0 one would never grow again).
    int x = INT_MIN, y = 0, w = 0, h = 0;
    device.WhereDestination(x, y, w, h);
    const bool picture = x != INT_MIN && s.windows.minimizeState != Minimize::kHidePicture;

    if (!picture) {
        windows.PlaceVideoWindow(s.settings.videoWindowX, s.settings.videoWindowY, 0, 0);
        windows.HideDesktop();
        s.video.zoomPercent = 0;
    } else {
        const QSize screen = DesktopWindow::ScreenSize();
        s.video.screenWidth = screen.width();
        s.video.screenHeight = screen.height();
        if (s.settings.videoSizeIndex < 0)
            s.settings.videoSizeIndex = -1;
        const WindowedSize size =
            WindowedSizeFor(s.settings.videoSizeIndex, s.video.videoWidth, s.video.videoHeight,
                            s.video.screenWidth, s.video.screenHeight);
        s.video.videoScaledWidth = size.width;
        s.video.videoScaledHeight = size.height;
        s.video.zoomPercent = size.percent;
        s.video.zoomPercentTimer = 6; // the LCD shows the new size for a while

        if (s.settings.videoSizeIndex <= 5)
            LayoutWindowed(s, device, windows);
        else
            LayoutOnDesktop(s, device, windows);
        if (s.video.zoomX != 1.0 || s.video.zoomY != 1.0)
            device.ApplySourceRect(); // the crop goes with each new destination
    }

    if (s.settings.alwaysOnTop && s.windows.minimizeState == Minimize::kNone) {
        windows.PlaceBar();
        windows.SetBarTopMost(true);
    } else if (KeepsPicture(s.windows.minimizeState)) {
        windows.SetBarTopMost(s.settings.alwaysOnTop);
    }
}
