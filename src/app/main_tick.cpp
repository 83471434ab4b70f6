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
    state_.tickPhase += 1;
    if (state_.tickPhase >= state_.tickDivider)
        state_.tickPhase = 0;

    if (state_.firstTickDone == 0)
        StartUp();
    else if (state_.backgroundReloadPending == 1)
        ReloadBackground();

    KeyboardStep();

    if (state_.loadBusy == 0 && state_.tickPhase == 0)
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
    if (s.scrollStepRequest != 0) {
        s.searchStepRequest = s.scrollStepRequest;
        s.scrollStepRequest = 0;
    }
    if (s.stepHoldTicks != 0)
        s.searchStepRequest = 0;
    s.stepHoldTicks = std::max(s.stepHoldTicks - 1, 0);

    // 4. Play/pause toggle: a running search first returns to normal speed.
    if (s.toggleRequest != 0) {
        if (s.paused == 0 && s.searchLevel != 0)
            device_.Play();
        else if (s.paused != 0 && s.searchLevel != 0)
            device_.Pause();
        else
            device_.TogglePlayPause();
        s.searchLevel = 0;
        s.toggleRequest = 0;
        s.indexDisplayDirty = 2;
    }

    // 5. Search level steps.
    if (s.searchStepRequest != 0) {
        s.searchLevel += s.searchStepRequest > 0 ? 1 : -1;
        s.searchLevel = std::clamp(s.searchLevel, -9, 9);
        if (s.paused == 0 && s.searchLevel == 0) {
            s.stepHoldTicks = 2;
            device_.Play();
        }
        s.searchStepRequest = 0;
    }

    // 6. Where the media stands.
    if (s.seekDrag == 0 && s.mediaClosed == 0)
        PollPosition();

    // 7-8. The control panel and the play list editor report here once they
    // exist.

    // 9. Count-downs.
    if (s.backRepeatTimer > 0)
        s.backRepeatTimer -= 1;
    if (s.indexBackTimer >= 0)
        s.indexBackTimer -= 1;

    // 10. The bar, or full screen's own step while the panel is hidden.
    if (s.fullScreen == 0 || s.panelShown == 1) {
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
    if (s.quitRequested == 1)
        Quit();
}

void MainWindow::PollPosition()
{
    PlayerState& s = state_;
    const int p = device_.StatusPosition(MediaDevice::kPollReply);
    double progress = 0;
    if (s.timeFormatMs == 0) {
        if (p >= s.lengthFrames && s.pendingAction != 6)
            s.pendingAction = 66; // end of media
        // A length of 0 (a file the device could not measure) puts the knob
        // at the start instead of dividing by it.
        if (s.lengthFrames > 0)
            progress = double(p) * s.positionBarLength / s.lengthFrames;
        s.positionMs = s.lengthFrames > 0 && s.lengthMs != s.lengthFrames
                           ? static_cast<int>(p * (double(s.lengthMs) / s.lengthFrames))
                           : p;
    } else {
        if (p >= s.lengthMs && s.pendingAction != 6)
            s.pendingAction = 66;
        if (s.lengthMs > 0)
            progress = double(p) * s.positionBarLength / s.lengthMs;
        s.positionMs = p;
    }

    // Index points passed, one per poll.
    if (s.indexNextTime < s.positionMs) {
        s.indexNumber += 1;
        UpdateBounds();
    } else if (s.indexPrevTime > s.positionMs) {
        s.indexNumber -= 1;
        UpdateBounds();
    }

    // The caption line whose span holds the position.
    auto& times = s.indexPointTimes;
    const int last = static_cast<int>(times.size()) - 2;
    int& cursor = s.indexPointCursor;
    cursor = std::clamp(cursor, 0, last);
    if (!(times[cursor] <= s.positionMs && s.positionMs <= times[cursor + 1])) {
        const bool forward = times[cursor] <= s.positionMs;
        for (int steps = 0; steps < s.indexPointCount; ++steps) {
            if (times[cursor] < s.positionMs && s.positionMs < times[cursor + 1])
                break;
            cursor += forward ? 1 : -1;
            if (cursor < 0 || cursor > last)
                break;
        }
        s.indexDisplayDirty = 1;
        cursor = forward ? std::min(cursor, s.indexPointCount) : std::max(cursor, 0);
        cursor = std::clamp(cursor, 0, last);
    }

    s.positionKnobX = static_cast<int>(progress);

    if (s.abRepeatState != 0)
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
