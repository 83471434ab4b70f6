// The tick: everything that is not an immediate answer to input happens here,
// in a fixed order, on the one timer of the control bar.
#include "app/main_window.h"

#include "app/bar_step.h"
#include "controls/keyboard_step.h"
#include "playback/action_step.h"
#include "playback/editor_step.h"
#include "playback/position_poll.h"
#include "playback/search_step.h"
#include "playback/tick_requests.h"
#include "playback/unplayable_entry.h"
#include "skin/video_window.h"

#include <algorithm>

void MainWindow::OnTimer()
{
    tickStats_.Beat();
    const unsigned long long opens = device_.Opens();
    state_.tick.tickPhase += 1;
    if (state_.tick.tickPhase >= state_.tick.tickDivider)
        state_.tick.tickPhase = 0;

    if (!state_.tick.firstTickDone)
        StartUp();
    else if (state_.tick.backgroundReloadPending)
        ReloadBackground();

    KeyboardStep();

    if (!state_.tick.loadBusy && state_.tick.tickPhase == 0)
        MainTick();
    if (device_.Opens() != opens)
        tickStats_.SkipNextGap();
}

void MainWindow::KeyboardStep()
{
    // What is typed into the settings dialog is for its controls: arrows in
    // its list, letters in its edits.
    if (settingsDialog_) {
        DiscardKeys(keys_);
        return;
    }
    ::KeyboardStep(state_, device_, keys_, waveOut_, index_, *this);
}

void MainWindow::MainTick()
{
    PlayerState& s = state_;

    // What input left for the tick. (The full-screen windows' requests come
    // with full screen.)
    TakeStepRequests(s);
    RunToggleRequest(s, device_);
    RunSearchStepRequest(s, device_);

    // Where the media stands, and the timers.
    if (s.bar.seekDrag == KnobDrag::kNone && !s.transport.mediaClosed)
        PollPosition(s, device_, index_);
    // (The control panel reports here once it exists.) The play list editor:
    // what it asked for, and its mark as the current entry.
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

    if (s.tick.quitRequested)
        Quit();
}

void MainWindow::ShowBar()
{
    const bool composed =
        BarStep({sheets_, state_, device_, *this, index_, isMinimized(), &shownLook_}, frame_);
    // A bar that stands still is not sent to the screen again.
    if (composed && frame_ != shownFrame_) {
        shownFrame_ = frame_;
        update();
    }
}

// Full screen has no skin to run the action and search steps; they run here,
// the search whole after the action. The delayed resume, the keep-awake tap
// and the caption band come with the full-screen windows.
void MainWindow::FullScreenStep()
{
    ActionStep(state_, device_, *this, Presentation::kFullScreen);
    SearchStep(state_, device_, Presentation::kFullScreen);
}
