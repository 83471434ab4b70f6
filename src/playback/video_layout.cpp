#include "playback/video_layout.h"

#include "platform/desktop_window.h"
#include "playback/full_screen_destination.h"

#include <algorithm>
#include <climits>
#include <utility>

WindowedSize WindowedSizeFor(int sizeIndex, int nativeWidth, int nativeHeight, int screenWidth,
                             int screenHeight)
{
    static constexpr double kFactor[kLargestScaledSize + 1] = {0.5, 0.75, 1.0, 1.5, 2.0, 3.0};
    static constexpr int kPercent[kLargestScaledSize + 1] = {50, 75, 100, 150, 200, 300};
    if (sizeIndex < 0)
        return {};
    if (sizeIndex > kLargestScaledSize)
        return {screenWidth, screenHeight - 2, 0};
    return {static_cast<int>(nativeWidth * kFactor[sizeIndex]),
            static_cast<int>(nativeHeight * kFactor[sizeIndex]), kPercent[sizeIndex]};
}

int FittingSizeIndex(int wanted, int nativeWidth, int nativeHeight, int areaWidth, int areaHeight)
{
    if (wanted < 0 || wanted > kLargestScaledSize)
        return wanted;
    int step = wanted;
    while (step > 0) {
        const WindowedSize size = WindowedSizeFor(step, nativeWidth, nativeHeight, 0, 0);
        if (size.width <= areaWidth && size.height <= areaHeight)
            break;
        --step;
    }
    return step;
}

QPoint PlaceWithin(QPoint at, QSize size, const QRect& area)
{
    const int x = std::max(std::min(at.x(), area.right() + 1 - size.width()), area.left());
    const int y = std::max(std::min(at.y(), area.bottom() + 1 - size.height()), area.top());
    return {x, y};
}

OpenPlace PlaceAtOpen(int wanted, QSize native, QPoint at, const std::vector<ScreenArea>& screens)
{
    if (wanted < 0 || wanted > kLargestScaledSize || screens.empty())
        return {wanted, at};
    const WindowedSize size = WindowedSizeFor(wanted, native.width(), native.height(), 0, 0);
    const QRect window(at, QSize(size.width, size.height));
    const ScreenArea* holder = nullptr;
    long long most = 0;
    for (const ScreenArea& screen : screens) {
        const QRect common = screen.whole.intersected(window);
        const long long part = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
        if (part > most || (!holder && window.isEmpty() && screen.whole.contains(at))) {
            most = part;
            holder = &screen;
        }
    }
    const QRect& area = (holder ? *holder : screens.front()).free;
    const int step =
        FittingSizeIndex(wanted, native.width(), native.height(), area.width(), area.height());
    if (step == wanted && holder)
        return {step, at};
    const WindowedSize fitted = WindowedSizeFor(step, native.width(), native.height(), 0, 0);
    return {step, PlaceWithin(at, {fitted.width, fitted.height}, area)};
}

namespace {
// A file just opened: a picture that would not fit its screen at the user's
// step opens at the largest step that does. The user's step stays the one
// kept.
void FitToScreen(PlayerState& s)
{
    const int wanted = s.video.sizeFitted ? s.video.userSizeIndex : s.settings.videoSizeIndex;
    const OpenPlace place =
        PlaceAtOpen(wanted, {s.video.videoWidth, s.video.videoHeight},
                    {s.settings.videoWindowX, s.settings.videoWindowY}, ScreenAreas());
    s.video.userSizeIndex = wanted;
    s.video.sizeFitted = place.sizeIndex != wanted;
    s.settings.videoSizeIndex = place.sizeIndex;
    s.settings.videoWindowX = place.at.x();
    s.settings.videoWindowY = place.at.y();
}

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

    // Fitted once, at the first windowed layout of the file, picture or not.
    const bool fit = std::exchange(s.video.fitPending, false);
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
        if (fit)
            FitToScreen(s);
        const WindowedSize size =
            WindowedSizeFor(s.settings.videoSizeIndex, s.video.videoWidth, s.video.videoHeight,
                            s.video.screenWidth, s.video.screenHeight);
        s.video.videoScaledWidth = size.width;
        s.video.videoScaledHeight = size.height;
        s.video.zoomPercent = size.percent;
        s.video.zoomPercentTimer = 6; // the LCD shows the new size for a while

        if (s.settings.videoSizeIndex <= kLargestScaledSize)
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
