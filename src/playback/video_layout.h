#pragma once

#include "platform/screen_area.h"
#include "playback/media_device.h"
#include "player_state.h"

#include <QPoint>
#include <QRect>

#include <vector>

// The windows the video layout places. The skin's windows implement them;
// tests record the calls.
class LayoutWindows {
public:
    virtual ~LayoutWindows() = default;

    // Full screen, when its window is there: it covers the screen, the
    // picture area overhanging it by videoTopMargin and windowWidthExtra.
    virtual bool HasFullScreen() const = 0;
    virtual void CoverScreen(const QRect& screen) = 0;
    // The scan-line mask over the full-screen picture: gone, then made anew
    // from the state's mode and sizes.
    virtual void DestroyMask() = 0;
    virtual void BuildMask() = 0;

    // The windowed video window: where the user left it, placed (0 x 0
    // hides it), its native handle; kept directly beneath the bar.
    virtual QPoint VideoWindowPosition() const = 0;
    virtual void PlaceVideoWindow(int x, int y, int width, int height) = 0;
    virtual unsigned long long VideoHandle() const = 0;
    virtual void StackVideoBelowBar() = 0;

    // The desktop window behind every other, covering the screen, or hidden.
    virtual void CoverDesktop() = 0;
    virtual void HideDesktop() = 0;
    virtual unsigned long long DesktopHandle() const = 0;

    // The control bar at its own place (width as the state says), shown;
    // lowered beneath every other window; in or out of the top-most band.
    virtual void PlaceBar() = 0;
    virtual void LowerBar() = 0;
    virtual void SetBarTopMost(bool topMost) = 0;
};

// The picture size and the per cent the LCD shows for a windowed size step:
// below 0 nothing (0 x 0, 0 %), steps 0 to 5 the native size scaled by 50 to
// 300 %, from 6 on the screen less its two bottom rows (0 %). Truncated
// toward zero.
// The largest step that scales the native size; every later step is the
// desktop presentation.
constexpr int kLargestScaledSize = 5;
struct WindowedSize {
    int width = 0;
    int height = 0;
    int percent = 0;
};
WindowedSize WindowedSizeFor(int sizeIndex, int nativeWidth, int nativeHeight, int screenWidth,
                             int screenHeight);

// The size step a picture opens at: the wanted step, or when the picture at
// it would not fit an area of the given size, the largest smaller step that
// does, down to the smallest (0). The desktop presentation and no picture
// (steps 6 and -1) are never changed.
int FittingSizeIndex(int wanted, int nativeWidth, int nativeHeight, int areaWidth, int areaHeight);

// Where a window of this size at `at` goes so that it lies within area, as
// far as it can: moved the least, its top left kept on the area.
QPoint PlaceWithin(QPoint at, QSize size, const QRect& area);

// The step and place of the video window for a file just opened, from the
// wanted step and where the window stands: the screen that holds the most of
// it (the first screen, the primary, when none holds any of it) is the one
// it is fitted to. The window stays where the user put it unless its step
// had to be lowered to fit, or it was on no screen: then it comes within
// that screen's free area.
struct OpenPlace {
    int sizeIndex = 0;
    QPoint at;
};
OpenPlace PlaceAtOpen(int wanted, QSize native, QPoint at, const std::vector<ScreenArea>& screens);

// Places the picture and the windows for the current presentation: the video
// window at size steps up to 5, the desktop window from 6 on, the control bar
// above or below them and in or out of the top-most band. In full screen the
// full-screen window covers the screen, the picture goes where its size mode
// says, and, while the control panel is hidden, the device pauses, the
// scan-line mask is made anew and the full-screen step resumes play a few
// ticks later (resumeCountdown). The keyboard focus is left to the caller.
void LayoutVideo(PlayerState& state, MediaDevice& device, LayoutWindows& windows);

// Ticks from a full-screen layout until the full-screen step resumes play
// (it does so when the countdown comes down to 2).
constexpr int kResumeTicks = 4;
