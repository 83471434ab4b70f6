/*
 * Adapts the player's windows to the LayoutWindows calls that the playback layout makes. Each
 * override forwards to the video window, the desktop window or the bar. The full-screen calls do
 * nothing when no full-screen window was given. LayoutVideo wraps the windows for one layout pass.
 */
#include "skin/layout_windows.h"

#include "platform/desktop_window.h"
#include "platform/window_stacking.h"
#include "skin/bar_layout.h"
#include "skin/full_screen_window.h"
#include "skin/scan_line_mask.h"
#include "skin/video_window.h"

#include <QWidget>

void SkinLayoutWindows::CoverScreen(const QRect& screen)
{
    if (fullScreen_)
        fullScreen_->Cover(screen, kVideoTopMargin, kWindowWidthExtra);
}

void SkinLayoutWindows::DestroyMask()
{
    if (fullScreen_)
        fullScreen_->DestroyMask();
}

void SkinLayoutWindows::BuildMask()
{
    if (fullScreen_)
        BuildScanLineMask(state_, *fullScreen_);
}

QPoint SkinLayoutWindows::VideoWindowPosition() const { return video_.LastPosition(); }

void SkinLayoutWindows::PlaceVideoWindow(int x, int y, int width, int height)
{
    video_.Place(x, y, width, height);
}

unsigned long long SkinLayoutWindows::VideoHandle() const { return video_.Handle(); }

void SkinLayoutWindows::StackVideoBelowBar() { StackBelow(&video_, &bar_); }

void SkinLayoutWindows::CoverDesktop() { desktop_.Cover(); }

void SkinLayoutWindows::HideDesktop() { desktop_.hide(); }

unsigned long long SkinLayoutWindows::DesktopHandle() const { return desktop_.Handle(); }

void SkinLayoutWindows::PlaceBar()
{
    const PlayerState& s = state_;
    // The position comes from the saved settings; the size is always bar::kWidth x bar::kHeight.
    bar_.setGeometry(s.settings.windowX, s.settings.windowY, bar::kWidth, bar::kHeight);
    if (!bar_.isVisible())
        bar_.show();
}

void SkinLayoutWindows::LowerBar() { bar_.lower(); }

void SkinLayoutWindows::SetBarTopMost(bool topMost) { SetTopMost(&bar_, topMost); }

void LayoutVideo(PlayerState& state, MediaDevice& device, VideoWindow& video,
                 DesktopWindow& desktop, QWidget& bar, FullScreenWindow* fullScreen)
{
    // The adapter holds only references and lasts just for this call, so a null fullScreen leaves
    // all full-screen work undone.
    SkinLayoutWindows windows(state, video, desktop, bar, fullScreen);
    LayoutVideo(state, device, windows);
}
