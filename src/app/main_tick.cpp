// The tick: everything that is not an immediate answer to input happens here,
// in a fixed order, on the one timer of the control bar.
#include "app/main_window.h"

#include "playback/ab_repeat.h"
#include "playback/action_step.h"
#include "playback/index_points.h"
#include "controls/keyboard_step.h"
#include "playback/search_step.h"
#include "app/bar_step.h"
#include "skin/video_window.h"

#include <algorithm>

void MainWindow::OnTimer()
{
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
}

void MainWindow::KeyboardStep()
{
    ::KeyboardStep(state_, device_, keys_, waveOut_, index_, *this);
}

void MainWindow::MainTick()
{
    PlayerState& s = state_;

    // 1. The full-screen windows' requests come with full screen.

    // 2-3. Wheel and scroll steps, dropped for a moment after a search ends.
    if (s.tick.scrollStepRequest != 0) {
        s.tick.searchStepRequest = s.tick.scrollStepRequest;
        s.tick.scrollStepRequest = 0;
    }
    if (s.tick.stepHoldTicks != 0)
        s.tick.searchStepRequest = 0;
    s.tick.stepHoldTicks = std::max(s.tick.stepHoldTicks - 1, 0);

    // 4. Play/pause toggle: a running search first returns to normal speed.
    if (s.tick.toggleRequest) {
        if (!s.transport.paused && s.transport.searchLevel != 0)
            device_.Play();
        else if (s.transport.paused && s.transport.searchLevel != 0)
            device_.Pause();
        else
            device_.TogglePlayPause();
        s.transport.searchLevel = 0;
        s.tick.toggleRequest = false;
        s.points.indexDisplayDirty = 2;
    }

    // 5. Search level steps.
    if (s.tick.searchStepRequest != 0) {
        s.transport.searchLevel += s.tick.searchStepRequest > 0 ? 1 : -1;
        s.transport.searchLevel = std::clamp(s.transport.searchLevel, -9, 9);
        if (!s.transport.paused && s.transport.searchLevel == 0) {
            s.tick.stepHoldTicks = 2;
            device_.Play();
        }
        s.tick.searchStepRequest = 0;
    }

    // 6. Where the media stands.
    if (s.bar.seekDrag == KnobDrag::kNone && !s.transport.mediaClosed)
        PollPosition();

    // 7-8. The control panel and the play list editor report here once they
    // exist.

    // 9. Count-downs.
    if (s.list.backRepeatTimer > 0)
        s.list.backRepeatTimer -= 1;
    if (s.points.indexBackTimer >= 0)
        s.points.indexBackTimer -= 1;

    // 10. The bar, or full screen's own step while the panel is hidden.
    if (!s.windows.fullScreen || s.windows.panelShown) {
        BarStep({sheets_, s, device_, list_, *this, index_, isMinimized()}, frame_);
        // A bar that stands still is not sent to the screen again.
        if (frame_ != shownFrame_) {
            shownFrame_ = frame_;
            update();
        }
    } else {
        FullScreenStep();
    }

    // 11. A video window dragged against a screen edge was put there: the
    // picture follows it.
    if (videoWindow_ && videoWindow_->Position(VideoWindow::kTakeSnapped) != 0)
        LayoutVideo();

    // 12. Quit.
    if (s.tick.quitRequested)
        Quit();
}

void MainWindow::PollPosition()
{
    PlayerState& s = state_;
    const int p = device_.StatusPosition(MediaDevice::kPollReply);
    double progress = 0;
    if (s.transport.timeFormatMs == TimeFormat::kFrames) {
        if (p >= s.media.lengthFrames && s.transport.pendingAction != Action::kNext)
            s.transport.pendingAction = Action::kEndOfMedia;
        // A length of 0 (a file the device could not measure) puts the knob
        // at the start instead of dividing by it.
        if (s.media.lengthFrames > 0)
            progress = double(p) * s.bar.positionBarLength / s.media.lengthFrames;
        s.transport.positionMs = s.media.lengthFrames > 0 && s.media.lengthMs != s.media.lengthFrames
                           ? static_cast<int>(p * (double(s.media.lengthMs) / s.media.lengthFrames))
                           : p;
    } else {
        if (p >= s.media.lengthMs && s.transport.pendingAction != Action::kNext)
            s.transport.pendingAction = Action::kEndOfMedia;
        if (s.media.lengthMs > 0)
            progress = double(p) * s.bar.positionBarLength / s.media.lengthMs;
        s.transport.positionMs = p;
    }

    // Index points passed, one per poll.
    if (s.points.indexNextTime < s.transport.positionMs) {
        s.points.indexNumber += 1;
        UpdateBounds();
    } else if (s.points.indexPrevTime > s.transport.positionMs) {
        s.points.indexNumber -= 1;
        UpdateBounds();
    }

    // The caption line whose span holds the position.
    auto& times = s.points.indexPointTimes;
    const int last = static_cast<int>(times.size()) - 2;
    int& cursor = s.points.indexPointCursor;
    cursor = std::clamp(cursor, 0, last);
    if (!(times[cursor] <= s.transport.positionMs && s.transport.positionMs <= times[cursor + 1])) {
        const bool forward = times[cursor] <= s.transport.positionMs;
        for (int steps = 0; steps < s.points.indexPointCount; ++steps) {
            if (times[cursor] < s.transport.positionMs && s.transport.positionMs < times[cursor + 1])
                break;
            cursor += forward ? 1 : -1;
            if (cursor < 0 || cursor > last)
                break;
        }
        s.points.indexDisplayDirty = 1;
        cursor = forward ? std::min(cursor, s.points.indexPointCount) : std::max(cursor, 0);
        cursor = std::clamp(cursor, 0, last);
    }

    s.bar.positionKnobX = static_cast<int>(progress);

    if (s.transport.abRepeatState != AbRepeat::kOff)
        AbRepeatStep(p);
}

void MainWindow::UpdateBounds() { ::UpdateBounds(state_, index_); }

void MainWindow::AbRepeatStep(int position) { ::AbRepeatStep(state_, device_, position); }

// Full screen has no skin to run the action and search steps; they run here,
// the search whole after the action. The delayed resume, the keep-awake tap
// and the caption band come with the full-screen windows.
void MainWindow::FullScreenStep()
{
    ActionStep(state_, device_, list_, *this, Presentation::kFullScreen);
    SearchStep(state_, device_, Presentation::kFullScreen);
}
