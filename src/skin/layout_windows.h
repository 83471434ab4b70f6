#pragma once

#include "playback/media_device.h"
#include "playback/video_layout.h"
#include "player_state.h"

class DesktopWindow;
class FullScreenWindow;
class QWidget;
class VideoWindow;

// The player's windows as the video layout places them: the video window,
// the desktop window, the control bar and, while full screen, its window
// with the mask.
class SkinLayoutWindows : public LayoutWindows {
public:
    SkinLayoutWindows(PlayerState& state, VideoWindow& video, DesktopWindow& desktop, QWidget& bar,
                      FullScreenWindow* fullScreen)
        : state_(state),
          video_(video),
          desktop_(desktop),
          bar_(bar),
          fullScreen_(fullScreen)
    {
    }

    bool HasFullScreen() const override { return fullScreen_ != nullptr; }
    void CoverScreen(const QRect& screen) override;
    void DestroyMask() override;
    void BuildMask() override;
    QPoint VideoWindowPosition() const override;
    void PlaceVideoWindow(int x, int y, int width, int height) override;
    unsigned long long VideoHandle() const override;
    void StackVideoBelowBar() override;
    void CoverDesktop() override;
    void HideDesktop() override;
    unsigned long long DesktopHandle() const override;
    void PlaceBar() override;
    void LowerBar() override;
    void SetBarTopMost(bool topMost) override;

private:
    PlayerState& state_;
    VideoWindow& video_;
    DesktopWindow& desktop_;
    QWidget& bar_;
    FullScreenWindow* fullScreen_;
};

// Lays the video out over these windows (see the playback layout).
void LayoutVideo(PlayerState& state, MediaDevice& device, VideoWindow& video,
                 DesktopWindow& desktop, QWidget& bar, FullScreenWindow* fullScreen = nullptr);
