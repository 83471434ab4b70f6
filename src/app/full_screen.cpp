// Full screen: entering and leaving it, and the control panel's toggle
// (parts of MainWindow).
#include "app/main_window.h"

#include "platform/desktop_window.h"
#include "platform/wave_out.h"
#include "player_codes.h"
#include "skin/control_panel.h"
#include "skin/full_screen_window.h"
#include "skin/panel_requests.h"
#include "skin/panel_values.h"
#include "skin/scan_line_mask.h"
#include "skin/video_window.h"

#include <QCursor>

void MainWindow::ParkCursor(int row)
{
    // Out of the way at the screen's left edge, on a row no mask covers.
    // (The pointer cannot be held there: it is only moved.)
    savedCursor_ = QCursor::pos();
    QCursor::setPos(DesktopWindow::ScreenRect().topLeft() + QPoint(0, row));
}

void MainWindow::ReadPanelValues()
{
    const PanelValues& panel = state_.windows.panel;
    state_.settings.scanLineMode = PanelValue(panel, PanelItem::kScanMode);
    state_.video.maskEnabled = PanelValue(panel, PanelItem::kMaskEnabled) != 0;
    state_.settings.lineMaskSize1 = PanelValue(panel, PanelItem::kMaskTop);
    state_.settings.lineMaskSize2 = PanelValue(panel, PanelItem::kMaskBottom);
}

void MainWindow::EnterFullScreen()
{
    PlayerState& s = state_;
    if (s.windows.fullScreen || !videoWindow_)
        return;
    // The picture moves once the file loading is open.
    if (s.tick.openPending) {
        device_.AfterOpen([this] { EnterFullScreen(); });
        return;
    }
    s.tick.loadBusy = true;
    s.windows.fullScreen = true;
    const bool hideCursor = s.settings.fullScreenHideCursor;

    device_.DetachWindow();
    const QRect screen = DesktopWindow::ScreenRect();
    s.video.screenWidth = screen.width();
    s.video.screenHeight = screen.height();
    s.windows.panelShown = false;
    ShowPanelValues(s.windows.panel, s.settings.scanLineMode, s.video.maskEnabled,
                    s.settings.lineMaskSize1, s.settings.lineMaskSize2,
                    s.settings.fullScreenSizeMode);
    if (!controlPanel_) {
        PanelValues& panel = s.windows.panel;
        // A seek the last full screen left unread was meant for what played
        // then; the panel's other requests are still to be taken.
        panel.positionMoved = false;
        panel.positionBar = 0;
        controlPanel_ = new ControlPanel(panel);
        controlPanel_->SetPanelBar(PanelBarKind::kLayout, s.video.screenWidth);
        controlPanel_->SetCaptionCheck(s.settings.captionOn);
    }
    // The values as the panel holds them, in range, are the ones the mask is
    // made with from the start (not only after the panel was first shown).
    ReadPanelValues();

    s.windows.fullScreenInput.clickPlays = s.settings.fullScreenClickPlay;
    s.windows.maskInput.clickPlays = s.settings.fullScreenClickPlay;
    if (hideCursor)
        ParkCursor(s.settings.scanLineMode == scan_line_mode::kMode1 ? 1 : 0);

    if (!fullScreen_) {
        fullScreen_ = new FullScreenWindow(s.windows.fullScreenInput, s.windows.maskInput,
                                           [this](Notification code) { Notify(code); });
    }
    fullScreen_->SetCursorHidden(hideCursor);
    fullScreen_->Cover(screen, s.video.videoTopMargin, s.video.windowWidthExtra);

    device_.AttachWindow(fullScreen_->Handle());
    LayoutVideo();
    device_.Resume();
    s.tick.loadBusy = false;
    FocusControlTarget();
}

void MainWindow::LeaveFullScreen()
{
    PlayerState& s = state_;
    if (!s.windows.fullScreen)
        return;
    if (s.tick.openPending) {
        device_.AfterOpen([this] { LeaveFullScreen(); });
        return;
    }
    s.tick.loadBusy = true;
    s.windows.fullScreen = false;
    s.bar.seekDrag = KnobDrag::kNone;
    s.bar.volumeDrag = KnobDrag::kNone;
    if (s.settings.fullScreenHideCursor && !s.windows.panelShown)
        QCursor::setPos(savedCursor_);

    device_.DetachWindow();
    ReadPanelValues();

    // The window may be the one whose click asked for this: it goes once
    // the click is done with.
    if (fullScreen_) {
        fullScreen_->DestroyMask();
        fullScreen_->hide();
        fullScreen_->deleteLater();
        fullScreen_ = nullptr;
    }
    DestroyControlPanel();
    s.windows.panelShown = false;
    s.windows.resumeCountdown = 0;

    device_.AttachWindow(videoWindow_->Handle());
    device_.Pause();
    LayoutVideo();
    device_.Resume();
    s.tick.loadBusy = false;
    // The keys come back to the bar: the window that had them is gone.
    activateWindow();
    FocusControlTarget();
}

void MainWindow::TogglePanel()
{
    PlayerState& s = state_;
    if (!s.windows.fullScreen || !fullScreen_)
        return;
    if (s.tick.openPending) {
        device_.AfterOpen([this] { TogglePanel(); });
        return;
    }
    const bool hideCursor = s.settings.fullScreenHideCursor;
    s.windows.panelShown = !s.windows.panelShown;
    if (s.windows.panelShown) {
        ShowPanelValues(s.windows.panel, s.settings.scanLineMode, s.video.maskEnabled,
                        s.settings.lineMaskSize1, s.settings.lineMaskSize2,
                        s.settings.fullScreenSizeMode);
        // The panel is worked with the mouse: clicks no longer play, the
        // pointer comes back, and the mask goes until the panel is hidden.
        s.windows.fullScreenInput.clickPlays = false;
        s.windows.maskInput.clickPlays = false;
        fullScreen_->DestroyMask();
        if (hideCursor) {
            fullScreen_->SetCursorHidden(false);
            QCursor::setPos(savedCursor_);
        }
        // The volume as it is now, on the panel's bar (0..255 of the left channel).
        const int volume = static_cast<int>(waveOut_.GetVolume() & 0xFFFFu) / 257;
        if (controlPanel_) {
            controlPanel_->ShowValues();
            controlPanel_->SetPanelBar(PanelBarKind::kVolume, volume);
        } else {
            SetPanelBar(s.windows.panel, PanelBarKind::kVolume, volume);
        }
    } else {
        if (hideCursor)
            fullScreen_->SetCursorHidden(true);
        ReadPanelValues();
        // The layout below makes the mask anew from these values.
        fullScreen_->DestroyMask();
        s.windows.fullScreenInput.clickPlays = s.settings.fullScreenClickPlay;
        s.windows.maskInput.clickPlays = s.settings.fullScreenClickPlay;
        if (hideCursor)
            ParkCursor(0);
    }
    device_.Pause();
    LayoutVideo();
    device_.Resume();
}
