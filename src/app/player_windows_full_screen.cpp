// Full screen: entering and leaving it, and the control panel's toggle.
#include "app/player_windows.h"

#include "app/control_bar.h"
#include "platform/desktop_window.h"
#include "platform/wave_out.h"
#include "playback/panel_requests.h"
#include "playback/panel_values.h"
#include "skin/control_panel.h"
#include "skin/full_screen_window.h"
#include "skin/scan_line_mask.h"
#include "skin/video_window.h"

#include <QCursor>

void PlayerWindows::ParkCursor(int row)
{
    // Out of the way at the screen's left edge, on a row no mask covers.
    // (The pointer cannot be held there: it is only moved.)
    savedCursor_ = QCursor::pos();
    QCursor::setPos(DesktopWindow::ScreenRect().topLeft() + QPoint(0, row));
}

void PlayerWindows::RestoreCursor()
{
    const PlayerState& s = state_;
    if (s.windows.fullScreen && s.settings.fullScreenHideCursor && !s.windows.panelShown)
        QCursor::setPos(savedCursor_);
}

void PlayerWindows::EnterFullScreen()
{
    PlayerState& s = state_;
    MediaDevice& device = parts_.device;
    if (s.windows.fullScreen || !video_)
        return;
    // The picture moves once the file loading is open.
    if (s.tick.openPending) {
        device.AfterOpen([this] { EnterFullScreen(); });
        return;
    }
    // With nothing open there is nothing to show, only a black screen.
    if (s.transport.mediaClosed || device.Opens() == 0)
        return;
    s.tick.loadBusy = true;
    s.windows.fullScreen = true;
    const bool hideCursor = s.settings.fullScreenHideCursor;

    device.DetachWindow();
    const QRect screen = DesktopWindow::ScreenRect();
    s.video.screenWidth = screen.width();
    s.video.screenHeight = screen.height();
    s.windows.panelShown = false;
    // The values in the range the panel shows are the ones the mask is made
    // with from the start (not only after the panel was first shown), and
    // the masks apply from the first full screen on.
    ShowPanelValues(s.windows.panel, s.settings);
    s.video.maskEnabled = true;
    if (!panel_) {
        PanelValues& panel = s.windows.panel;
        // A seek the last full screen left unread was meant for what played
        // then; the panel's other requests are still to be taken.
        s.requests.panel.positionMoved = false;
        panel.positionBar = 0;
        panel_ = std::make_unique<ControlPanel>(panel, s.settings, s.requests.panel);
        panel_->SetPanelBar(PanelBarKind::kLayout, s.video.screenWidth);
        panel_->SetCaptionCheck(s.settings.captionOn);
    }
    s.windows.clickPlays = s.settings.fullScreenClickPlay;
    if (hideCursor)
        ParkCursor(s.settings.scanLineMode == scan_line_mode::kMode1 ? 1 : 0);

    if (!fullScreen_) {
        PictureMouse::Calls calls;
        calls.togglePanel = [this] { TogglePanel(); };
        calls.leaveFullScreen = [this] {
            LeaveFullScreen();
            FocusControlTarget();
        };
        fullScreen_ = std::make_unique<FullScreenWindow>(s.requests.picture, s.requests.mask,
                                                         s.windows.clickPlays, std::move(calls));
    }
    fullScreen_->SetCursorHidden(hideCursor);
    fullScreen_->Cover(screen, kVideoTopMargin, kWindowWidthExtra);

    device.AttachWindow(fullScreen_->Handle());
    LayoutVideo();
    device.Resume();
    s.tick.loadBusy = false;
    FocusControlTarget();
}

void PlayerWindows::LeaveFullScreen()
{
    PlayerState& s = state_;
    MediaDevice& device = parts_.device;
    if (!s.windows.fullScreen)
        return;
    if (s.tick.openPending) {
        device.AfterOpen([this] { LeaveFullScreen(); });
        return;
    }
    s.tick.loadBusy = true;
    RestoreCursor();
    s.windows.fullScreen = false;
    s.bar.seekDrag = KnobDrag::kNone;
    s.bar.volumeDrag = KnobDrag::kNone;

    device.DetachWindow();

    // The window may be the one whose click asked for this.
    if (fullScreen_) {
        fullScreen_->DestroyMask();
        LetGoLater(fullScreen_);
    }
    DestroyControlPanel();
    s.windows.panelShown = false;
    s.windows.resumeCountdown = 0;

    device.AttachWindow(video_->Handle());
    device.Pause();
    LayoutVideo();
    device.Resume();
    s.tick.loadBusy = false;
    // The keys come back to the bar: the window that had them is gone.
    bar_.Window().activateWindow();
    FocusControlTarget();
}

void PlayerWindows::TogglePanel()
{
    PlayerState& s = state_;
    MediaDevice& device = parts_.device;
    if (!s.windows.fullScreen || !fullScreen_) {
        FocusControlTarget();
        return;
    }
    if (s.tick.openPending) {
        device.AfterOpen([this] { TogglePanel(); });
        FocusControlTarget();
        return;
    }
    const bool hideCursor = s.settings.fullScreenHideCursor;
    s.windows.panelShown = !s.windows.panelShown;
    if (s.windows.panelShown) {
        ShowPanelValues(s.windows.panel, s.settings);
        // The panel is worked with the mouse: clicks no longer play, the
        // pointer comes back, and the mask goes until the panel is hidden.
        s.windows.clickPlays = false;
        fullScreen_->DestroyMask();
        if (hideCursor) {
            fullScreen_->SetCursorHidden(false);
            QCursor::setPos(savedCursor_);
        }
        // The volume as it is now, on the panel's bar (0..255 of the left channel).
        const int volume = static_cast<int>(parts_.waveOut.GetVolume() & 0xFFFFu) / 257;
        if (panel_) {
            panel_->ShowValues();
            panel_->SetPanelBar(PanelBarKind::kVolume, volume);
        } else {
            SetPanelBar(s.windows.panel, PanelBarKind::kVolume, volume);
        }
    } else {
        if (hideCursor)
            fullScreen_->SetCursorHidden(true);
        // The layout below makes the mask anew from the values the panel
        // stepped.
        fullScreen_->DestroyMask();
        s.windows.clickPlays = s.settings.fullScreenClickPlay;
        if (hideCursor)
            ParkCursor(0);
    }
    device.Pause();
    LayoutVideo();
    device.Resume();
    FocusControlTarget();
}

void PlayerWindows::HideFullScreenFocusTargets()
{
    if (!fullScreen_)
        return;
    fullScreen_->MoveFocusTarget(state_.video.screenWidth + 1);
    if (ScanLineMask* mask = fullScreen_->Mask())
        mask->MoveFocusTarget(state_.video.screenWidth + 1);
}

// After play/pause the mask comes back over the picture, where it matters:
// with Auto masks, a pointer that is not hidden or captions shown.
void PlayerWindows::RaiseMaskAfterToggle()
{
    const PlayerState& s = state_;
    if (panel_ && s.windows.fullScreen && s.windows.panelShown) {
        panel_->Place(s.video.screenWidth, s.video.screenHeight);
        FocusControlTarget();
        panel_->SetCaptionCheck(s.settings.captionOn);
    }
    const bool maskMatters = s.settings.scanLineMode == scan_line_mode::kAuto
                             || !s.settings.fullScreenHideCursor
                             || s.points.indexPointTimes[0] == 0;
    if (maskMatters && s.windows.fullScreen && !s.windows.panelShown && fullScreen_
        && fullScreen_->Mask()) {
        fullScreen_->Mask()->ShowOnTop(
            QRect(0, 0, s.video.screenWidth, s.video.screenHeight + kVideoTopMargin));
        FocusControlTarget();
    }
}
