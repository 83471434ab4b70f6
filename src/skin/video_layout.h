#pragma once

#include "playback/media_device.h"
#include "player_state.h"

class DesktopWindow;
class FullScreenWindow;
class QWidget;
class VideoWindow;

// The picture size and the per cent the LCD shows for a windowed size step:
// below 0 nothing (0 x 0, 0 %), steps 0 to 5 the native size scaled by 50 to
// 300 %, from 6 on the screen less its two bottom rows (0 %). Truncated
// toward zero.
struct WindowedSize {
    int width = 0;
    int height = 0;
    int percent = 0;
};
WindowedSize WindowedSizeFor(int sizeIndex, int nativeWidth, int nativeHeight, int screenWidth,
                             int screenHeight);

// Places the picture and the windows for the current presentation: the video
// window at size steps up to 5, the desktop window from 6 on, the control bar
// above or below them and in or out of the top-most band. In full screen the
// full-screen window covers the screen, the picture goes where its size mode
// says, and, while the control panel is hidden, the device pauses, the
// scan-line mask is made anew and the full-screen step resumes play a few
// ticks later (resumeCountdown). The keyboard focus is left to the caller.
void LayoutVideo(PlayerState& state, MediaDevice& device, VideoWindow& video,
                 DesktopWindow& desktop, QWidget& bar, FullScreenWindow* fullScreen = nullptr);

// Ticks from a full-screen layout until the full-screen step resumes play
// (it does so when the countdown comes down to 2).
constexpr int kResumeTicks = 4;
