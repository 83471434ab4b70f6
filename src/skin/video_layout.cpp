#include "skin/video_layout.h"

#include "platform/window_stacking.h"
#include "skin/video_window.h"

#include <QWidget>

int ZoomPercentFor(int sizeIndex)
{
    static constexpr int kPercent[6] = {50, 75, 100, 150, 200, 300};
    return sizeIndex >= 0 && sizeIndex <= 5 ? kPercent[sizeIndex] : 0;
}

void ScaledSize(int sizeIndex, int nativeWidth, int nativeHeight, int& width, int& height)
{
    static constexpr double kFactor[6] = {0.5, 0.75, 1.0, 1.5, 2.0, 3.0};
    if (sizeIndex < 0) {
        width = height = 0;
        return;
    }
    // The desktop presentation is not there yet: larger steps show the
    // biggest window size.
    const double factor = kFactor[sizeIndex > 5 ? 5 : sizeIndex];
    width = static_cast<int>(nativeWidth * factor);
    height = static_cast<int>(nativeHeight * factor);
}

void LayoutVideo(PlayerState& s, MediaDevice& device, VideoWindow& video, QWidget& bar)
{
    s.indexDisplayDirty = 3;
    if (s.fullScreen == 1)
        return; // full screen lays itself out

    s.videoWindowX = video.LastPosition().x();
    s.videoWindowY = video.LastPosition().y();

    // The reply tells whether there is a picture; its size is the native
    // size the open read, since after a layout the device reports the
    // destination last put, which would compound the steps.
    int x = 0, y = 0, w = -1, h = -1;
    device.WhereDestination(x, y, w, h);
    const bool picture = s.minimizeState != 1 && w > 0 && h > 0 && s.videoWidth > 0
                         && s.videoHeight > 0;
    if (!picture) {
        video.Place(s.videoWindowX, s.videoWindowY, 0, 0);
        s.zoomPercent = 0;
    } else {
        ScaledSize(s.videoSizeIndex, s.videoWidth, s.videoHeight, s.videoScaledWidth, s.videoScaledHeight);
        s.zoomPercent = ZoomPercentFor(s.videoSizeIndex > 5 ? 5 : s.videoSizeIndex);
        s.zoomPercentTimer = 6;
        video.Place(s.videoWindowX, s.videoWindowY, s.videoScaledWidth, s.videoScaledHeight);
        if (s.appActive == 1)
            bar.raise(); // the bar stays above the picture
        device.DetachWindow();
        device.AttachWindow(video.Handle());
        device.PutDestination(s.videoX, s.videoY, s.videoScaledWidth, s.videoScaledHeight);
        if (s.zoomX != 1.0 || s.zoomY != 1.0)
            device.ApplySourceRect();
    }

    if (s.alwaysOnTop == 1 && s.minimizeState == 0) {
        SetTopMost(&bar, true);
    } else if (s.minimizeState >= 2) {
        SetTopMost(&bar, s.alwaysOnTop == 1);
    }
}
