// The tick: everything that is not an immediate answer to input happens here,
// in a fixed order, on the one timer of the control bar.
#include "app/main_window.h"

#include "app/bar_step.h"
#include "controls/keyboard_step.h"
#include "platform/keep_awake.h"
#include "platform/key_state.h"
#include "playback/action_step.h"
#include "playback/editor_step.h"
#include "playback/open_entry.h"
#include "playback/position_poll.h"
#include "playback/search_step.h"
#include "playback/tick_requests.h"
#include "playback/track_step.h"
#include "playback/unplayable_entry.h"
#include "playlist/play_list_editor.h"
#include "skin/control_panel.h"
#include "skin/full_screen_window.h"
#include "skin/panel_step.h"
#include "skin/scan_line_mask.h"
#include "skin/scan_line_rows.h"
#include "skin/track_label.h"
#include "skin/video_window.h"

#include <QApplication>

#include <algorithm>

namespace {
// Full-screen ticks between two nudges of the screen saver.
constexpr int kKeepAwakeTicks = 140;
} // namespace

void MainWindow::OnTimer()
{
    tickStats_.Beat();
    barChanged_ = false;
    // A resting beat stands for many ticks: the main tick always runs.
    state_.tick.tickPhase += 1;
    if (state_.tick.tickPhase >= state_.tick.tickDivider || rest_->Resting())
        state_.tick.tickPhase = 0;

    if (!state_.tick.firstTickDone)
        StartUp();
    else if (state_.tick.backgroundReloadPending)
        ReloadBackground();

    // A quit asked for while something held the bar (a dialog) is taken
    // first, before anything else could open another file; a file still
    // loading is let go for it.
    if (state_.tick.quitRequested)
        ::AbandonOpen(state_, device_);
    if (state_.tick.quitRequested && !state_.tick.loadBusy) {
        Quit();
        return;
    }

    // A file loading: its open finishes once the device has it. Until then
    // the keys wait, as everything that acts on the file does, and the bar
    // is only drawn.
    ::ContinueOpen(state_, device_, *this);
    if (state_.tick.openPending) {
        if (state_.tick.tickPhase == 0 && (!state_.windows.fullScreen || state_.windows.panelShown))
            ShowBar();
    } else {
        KeyboardStep();
        if (!state_.tick.loadBusy && state_.tick.tickPhase == 0)
            MainTick();
    }
    if (rest_->AfterTick(MayRest()))
        tickStats_.SkipNextGap();
}

bool MainWindow::MayRest() const
{
    // Before the first open the device is not closed, but nothing is open.
    const bool nothingOpen = device_.Opens() == 0 || state_.transport.mediaClosed;
    // Under a dialog (the settings, a file dialog, a message) the tick keeps
    // its pace.
    QWidget* modal = QApplication::activeModalWidget();
    return nothingOpen && !barChanged_ && (!modal || modal == this) && !keys_.AnyDown()
           && !drag_.Following() && NothingCanMove(state_);
}

void MainWindow::KeyboardStep()
{
    // What is typed into a dialog (the settings, a file dialog, a message),
    // or into the play list editor while it is the active window, is for
    // their controls: arrows in a list, letters in an edit.
    QWidget* modal = QApplication::activeModalWidget();
    if ((modal && modal != this) || (editor_ && editor_->isActiveWindow())) {
        DiscardKeys(keys_);
        return;
    }
    // The arrows move a panel bar that has the keyboard; the other keys
    // (Space, Alt+Enter, the search and volume keys) still reach the player.
    if (controlPanel_ && controlPanel_->HoldsKeys()) {
        for (int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
            keys_.Release(key);
            keys_.Discard(key);
        }
    }
    ::KeyboardStep(state_, device_, keys_, waveOut_, index_, *this);
}

void MainWindow::MainTick()
{
    PlayerState& s = state_;

    // What input left for the tick.
    RemoteStep();
    if (s.windows.fullScreen && ::TakePictureRequests(s))
        FocusControlTarget();
    TakeStepRequests(s);
    if (RunToggleRequest(s, device_))
        RaiseMaskAfterToggle();
    RunSearchStepRequest(s, device_);
    // A track a key asked for; the subtitles shown or not, clear of the masks.
    if (TrackStep(s, device_, SubtitlePlace(s)))
        PrintTrackLabel(sheets_.Text(), s.bar.trackLabel);

    // Where the media stands, and the timers.
    if (s.bar.seekDrag == KnobDrag::kNone && !s.transport.mediaClosed)
        PollPosition(s, device_, index_);
    if (s.windows.fullScreen && s.windows.panelShown)
        PanelStep();
    // The play list editor: what it asked for, and its mark as the current
    // entry.
    if (s.windows.playListEditorOpen && editor_)
        EditorStep(s, device_, *editor_);
    CountDownTimers(s);
    // A main tick stands for one timer tick, or five at the slow pace.
    SkipUnplayableStep(s, device_, *this, kTickIntervalMs * std::max(s.tick.tickDivider, 1));

    // The bar: stepped on, drawn, acted on; or full screen's own step while
    // the panel is hidden.
    if (!s.windows.fullScreen || s.windows.panelShown)
        ShowBar();
    else
        FullScreenStep();

    // A video window dragged against a screen edge was put there: the
    // picture follows it.
    if (videoWindow_ && videoWindow_->Position(VideoWindow::kTakeSnapped) != 0)
        LayoutVideo();

    if (afterMainTick)
        afterMainTick();
    if (s.tick.quitRequested)
        Quit();
}

void MainWindow::PanelStep()
{
    const PanelStepOutcome outcome = ::PanelStep(state_, device_, waveOut_);
    if (controlPanel_)
        controlPanel_->ShowValues();
    if (outcome.relayout)
        LayoutVideo();
    if (outcome.focusBack)
        FocusControlTarget();
}

void MainWindow::ShowBar()
{
    const bool composed = BarStep({sheets_, state_, device_, *this, index_, isMinimized(),
                                   &shownLook_, state_.windows.fullScreen, state_.tick.openPending},
                                  frame_);
    // A bar that stands still is not sent to the screen again.
    if (composed && frame_ != shownFrame_) {
        shownFrame_ = frame_;
        barChanged_ = true;
        update();
    }
}

// After play/pause the mask comes back over the picture, where it matters:
// with Auto masks, a pointer that is not hidden or captions shown.
void MainWindow::RaiseMaskAfterToggle()
{
    const PlayerState& s = state_;
    if (controlPanel_ && s.windows.fullScreen && s.windows.panelShown) {
        controlPanel_->Place(s.video.screenWidth, s.video.screenHeight);
        FocusControlTarget();
        controlPanel_->SetCaptionCheck(s.settings.captionOn);
    }
    const bool maskMatters = s.settings.scanLineMode == scan_line_mode::kAuto
                             || !s.settings.fullScreenHideCursor
                             || s.points.indexPointTimes[0] == 0;
    if (maskMatters && s.windows.fullScreen && !s.windows.panelShown && fullScreen_
        && fullScreen_->Mask()) {
        fullScreen_->Mask()->ShowOnTop(
            QRect(0, 0, s.video.screenWidth, s.video.screenHeight + s.video.videoTopMargin));
        FocusControlTarget();
    }
}

// Full screen while the control panel is hidden: play resumes a little
// after a layout, the screen saver is held off, the caption band follows the
// position; then the action and search steps (the search whole after the
// action), as the skin runs them when windowed.
void MainWindow::FullScreenStep()
{
    PlayerState& s = state_;
    if (s.windows.resumeCountdown > 1) {
        s.windows.resumeCountdown -= 1;
        ScanLineMask* mask = fullScreen_ ? fullScreen_->Mask() : nullptr;
        if (s.windows.resumeCountdown == 2 && mask) {
            mask->ShowOnTop(QRect(0, 0, s.video.screenWidth + s.video.windowWidthExtra,
                                  s.video.screenHeight + s.video.videoTopMargin));
            device_.Resume();
            FocusControlTarget();
            s.points.indexDisplayDirty = 3;
        }
    }

    if (s.settings.fullScreenNoPowerSave) {
        if (s.tick.keepAwakeCounter < kKeepAwakeTicks) {
            s.tick.keepAwakeCounter += 1;
        } else {
            KeepAwake();
            s.tick.keepAwakeCounter = 0;
        }
    }

    if (s.points.indexTitlesLoaded && s.settings.captionOn && s.points.indexDisplayDirty >= 0) {
        s.points.indexPointCursor =
            std::clamp(s.points.indexPointCursor, 0, s.points.indexPointCount);
        const auto& lines = index_.titleLines;
        ScanLineMask* mask = fullScreen_ ? fullScreen_->Mask() : nullptr;
        if (s.points.indexDisplayDirty == 1 && mask
            && s.points.indexPointCursor < int(lines.size()))
            mask->DrawCaption(lines[s.points.indexPointCursor], s.video.captionBandWidth,
                              s.video.captionBandHeight);
        s.points.indexDisplayDirty = std::max(s.points.indexDisplayDirty - 1, 0);
    }

    ActionStep(s, device_, *this, Presentation::kFullScreen);
    SearchStep(s, device_, Presentation::kFullScreen);
}
