#include "controls/bar_mouse.h"

#include "playback/action_step.h"
#include "playback/index_points.h"
#include "playlist/shuffle.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kSearchLampTicks = 30;
} // namespace

BarMouse::BarMouse(PlayerState& state, MediaDevice& device, IndexStore& index, WaveOut& waveOut,
                   const std::string& programFolder)
    : state_(state), device_(device), index_(index), waveOut_(waveOut),
      programFolder_(programFolder)
{
}

MouseOutcome BarMouse::LeftDown(int x, int y, bool minimized)
{
    PlayerState& s = state_;
    MouseOutcome outcome;
    s.mouseButtonHeld = 1;
    if (!minimized)
        s.appActive = 1;
    if (s.badgeGone == 0 && Hit(x, y, bar::kBadgeHit.Moved(s.badgeX, s.badgeY))) {
        s.badgeDragging = 1;
        s.badgeFall = 0;
        badgeStartX_ = s.badgeX;
        badgeStartY_ = s.badgeY;
    } else {
        const bool display = FirstGroup(x, y);
        // A press on a display control is no grip for moving the window.
        if (!SecondGroup(x, y, outcome) && !display)
            MoveWindow(outcome);
    }
    lastX_ = x;
    lastY_ = y;
    return outcome;
}

bool BarMouse::FirstGroup(int x, int y)
{
    PlayerState& s = state_;
    if (Hit(x, y, bar::kTimeDisplay.hit)) {
        SetTimeDisplayMode(s.timeDisplayMode == 0 ? 1 : s.timeDisplayMode == 1 ? 2 : 0);
    } else if (Hit(x, y, bar::kAbButton.hit)) {
        // 1 and 3 make the next tick take point A or B.
        s.abRepeatState = s.abRepeatState >= 0 && s.abRepeatState < 4 ? s.abRepeatState + 1 : 0;
    } else if (Hit(x, y, bar::kZoomDisplay.hit)) {
        s.zoomPercentPinned = s.zoomPercentPinned ? 0 : 1;
    } else {
        return false;
    }
    return true;
}

bool BarMouse::SecondGroup(int x, int y, MouseOutcome& outcome)
{
    PlayerState& s = state_;
    if (Hit(x, y, bar::kMinimise.hit)) {
        Minimize(1, outcome);
        return true;
    }
    if (s.mediaClosed == 0 && Hit(x, y, bar::kPositionKnob.grip.Moved(s.positionKnobX, 0))) {
        s.seekDrag = 1;
        return true;
    }
    // While key steps are held off the volume knob is no grip either.
    if (s.stepHoldTicks == 0 && Hit(x, y, bar::kVolumeKnob.grip.Moved(s.volumeLevel, 0))) {
        s.volumeDrag = 1;
        return true;
    }
    if (TransportButton(x, y))
        return true;
    if (Hit(x, y, jog::kArea)) {
        if (s.indexPadShown == 1)
            PressIndexPad(x, y);
        else
            PressJogArea(x, y);
        return true;
    }
    return PanelButton(x, y);
}

bool BarMouse::TransportButton(int x, int y)
{
    PlayerState& s = state_;
    const bool open = s.mediaClosed == 0;
    if (Hit(x, y, bar::kRewind.hit)) {
        StartSearch(true);
    } else if (Hit(x, y, bar::kFastForward.hit)) {
        StartSearch(false);
    } else if (Hit(x, y, bar::kPlay.hit)) {
        s.buttonLitTicks[lamp::kPlay] = 1;
        if (s.searchLevel != 0) {
            s.pendingAction = kActionPlay;
        } else if (!open) {
            s.pendingAction = kActionOpen;
            s.selectionPending = 0;
        } else if (s.paused) {
            s.pendingAction = kActionPlay;
        }
    } else if (Hit(x, y, bar::kStillWhilePlaying.hit)) {
        if (!open) {
            s.buttonLitTicks[lamp::kStillWhilePaused] = 1;
        } else if (s.paused) {
            Light(lamp::kStillWhilePaused, kActionPlay);
        } else {
            Light(lamp::kStillWhilePlaying, kActionPause);
        }
    } else if (Hit(x, y, bar::kStop.hit)) {
        SaveIndex(s, index_, programFolder_);
        Light(lamp::kStop, kActionClose);
        s.closeRequest = 1;
    } else if (Hit(x, y, bar::kBack.hit)) {
        PressNavigation(lamp::kBack, kActionPrevious, -1);
    } else if (Hit(x, y, bar::kNext.hit)) {
        PressNavigation(lamp::kNext, kActionNext, +1);
    } else if (Hit(x, y, bar::kSmaller.hit)) {
        Light(lamp::kSmaller, kActionSmaller);
    } else if (Hit(x, y, bar::kLarger.hit)) {
        Light(lamp::kLarger, kActionLarger);
    } else {
        return false;
    }
    return true;
}

bool BarMouse::PanelButton(int x, int y)
{
    PlayerState& s = state_;
    if (Hit(x, y, bar::kFile.hit)) {
        Light(lamp::kFile, kActionOpenFileOnRelease);
    } else if (Hit(x, y, bar::kConfig.hit)) {
        Light(lamp::kConfig, kActionSettingsOnRelease);
    } else if (Hit(x, y, bar::kFull.hit)) {
        Light(lamp::kFull, kActionFullScreenOnRelease);
    } else if (Hit(x, y, bar::kTitleWindow.hit)) {
        // The index line (2) is skipped when the file has no caption titles.
        const int line = s.titleLine + 1;
        s.titleLine = line > 2 || (s.titleLine == 1 && s.indexPointCount < 1) ? 0 : line;
        s.titleScrollX = -144;
    } else if (Hit(x, y, bar::kPower.hit)) {
        s.buttonLitTicks[lamp::kPower] = 1;
        s.releaseActionCode = kReleaseQuit;
    } else if (Hit(x, y, bar::kRandom.hit)) {
        if (s.randomMode) {
            s.randomMode = 0;
        } else {
            s.randomMode = 1;
            RebuildShuffle(s);
        }
    } else if (Hit(x, y, bar::kRepeat.hit)) {
        s.repeatMode = s.repeatMode ? 0 : 1;
    } else {
        return false;
    }
    return true;
}

void BarMouse::StartSearch(bool rewind)
{
    PlayerState& s = state_;
    s.buttonLitTicks[rewind ? lamp::kRewind : lamp::kFastForward] = 1;
    s.searchLampTicks = kSearchLampTicks;
    // With no file open the button only lights.
    if (s.mediaClosed == 0) {
        s.pendingAction = rewind ? kActionRewind : kActionFastForward;
        (rewind ? s.rewindHeld : s.fastForwardHeld) = 1;
    }
}

void BarMouse::Light(int lamp, int action)
{
    state_.buttonLitTicks[lamp] = 1;
    state_.pendingAction = action;
}

void BarMouse::PressNavigation(int lamp, int action, int step)
{
    PlayerState& s = state_;
    Light(lamp, action);
    // While paused the picture moves one unit at once; the device has no
    // position before the start.
    if (s.paused == 1 && s.mediaClosed == 0) {
        s.position = std::max(s.position + step, 0);
        device_.SeekTo(s.position);
    }
}

void BarMouse::SetTimeDisplayMode(int mode)
{
    state_.timeDisplayMode = mode;
    // Mode 0 counts frames, the others milliseconds.
    state_.timeFormatMs = device_.SetTimeFormat(mode != 0 ? 1 : 0);
}

void BarMouse::MoveWindow(MouseOutcome& outcome)
{
    outcome.startWindowMove = true;
    // The window manager takes the pointer and its release never reaches
    // us: nothing is held as far as the lamps go.
    state_.mouseButtonHeld = 0;
}

void BarMouse::Minimize(int how, MouseOutcome& outcome)
{
    state_.minimizeState = how;
    state_.appActive = 0;
    outcome.minimize = true;
}

MouseOutcome BarMouse::RightDown(int x, int y)
{
    PlayerState& s = state_;
    MouseOutcome outcome;
    s.mouseButtonHeld = 1;
    if (Hit(x, y, bar::kTopStripHit))
        s.titleInTopStrip = s.titleInTopStrip ? 0 : 1;
    // Over the position bar of an open file the right button belongs to it.
    if (!(s.mediaClosed == 0 && Hit(x, y, bar::kPositionBar)))
        RightJogOrNavigation(x, y);
    if (Hit(x, y, bar::kTimeDisplay.hit))
        SetTimeDisplayMode(s.timeDisplayMode == 1 ? 0 : s.timeDisplayMode == 0 ? 2 : 1);
    if (Hit(x, y, bar::kMinimise.hit))
        Minimize(2, outcome);
    else if (Hit(x, y, bar::kFile.hit))
        outcome.openFileCommand = 1;
    RightSearchButton(x, y);
    return outcome;
}

bool BarMouse::RightJogOrNavigation(int x, int y)
{
    PlayerState& s = state_;
    if (Hit(x, y, jog::kAreaRight)) {
        PressJogAreaRight(x, y);
    } else if (Hit(x, y, bar::kAbButton.hit)) {
        // Forget the last point taken: B, or A when only A is set.
        if (s.abRepeatState == 2)
            s.abRepeatState = 0;
        else if (s.abRepeatState == 4)
            s.abRepeatState = 2;
    } else if (Hit(x, y, bar::kBack.hit)) {
        PressNavigation(lamp::kBack, kActionPrevious, -1);
        s.lastNavButton = kNavBackRight;
    } else if (Hit(x, y, bar::kNext.hit)) {
        PressNavigation(lamp::kNext, kActionNext, +1);
        s.lastNavButton = kNavNextRight;
    } else {
        return false;
    }
    return true;
}

void BarMouse::RightSearchButton(int x, int y)
{
    const bool rewind = Hit(x, y, bar::kRewind.hit);
    if (!rewind && !Hit(x, y, bar::kFastForward.hit))
        return;
    StartSearch(rewind);
    // The right button searches at the second row of speeds.
    state_.searchButton = 1;
}

MouseOutcome BarMouse::LeftUp()
{
    PlayerState& s = state_;
    MouseOutcome outcome;
    s.padKeyTicks = 2; // the pad key's action runs now
    s.seekDrag = 0;
    s.volumeDrag = 0;
    EndButtonSearch();
    if (s.badgeDragging) {
        // Dropped near its place the badge snaps back; dropped elsewhere
        // after a real drag it falls off the bar.
        const int left = s.badgeX + 134;
        const int top = s.badgeY + 19;
        const bool home = left >= 131 && left <= 137 && top >= 16 && top <= 22;
        const bool moved =
            std::abs(s.badgeX - badgeStartX_) > 1 || std::abs(s.badgeY - badgeStartY_) > 1;
        if (home)
            s.badgeFall = 0;
        else if (moved)
            s.badgeFall = 1;
        s.badgeDragging = 0;
    }
    if (s.pendingAction == kActionOpenFileOnRelease) {
        s.pendingAction = 0;
        outcome.openFileCommand = 0;
    } else if (s.pendingAction == kActionSettingsOnRelease) {
        s.pendingAction = 0;
        outcome.openSettings = true;
    } else if (s.pendingAction == kActionFullScreenOnRelease) {
        s.pendingAction = 0;
        outcome.enterFullScreen = true;
    }
    if (s.releaseActionCode == kReleaseQuit) {
        s.pendingAction = 0;
        s.quitRequested = 1;
    }
    if (s.knobMode == kKnobRing) {
        // The ring springs back and play or pause carries on.
        s.searchLevel = 0;
        s.pendingAction = s.paused ? kActionPause : kActionPlay;
    }
    s.knobMode = 0;
    // Lit transport lamps go out on the next skin step.
    for (int lamp = 0; lamp <= 8; ++lamp) {
        if (s.buttonLitTicks[lamp] > 0)
            s.buttonLitTicks[lamp] = 1;
    }
    s.mouseButtonHeld = 0;
    return outcome;
}

void BarMouse::RightUp()
{
    state_.padKeyTicks = 2;
    state_.searchButton = 0;
    EndButtonSearch();
    state_.mouseButtonHeld = 0;
}

void BarMouse::EndButtonSearch()
{
    if (state_.rewindHeld || state_.fastForwardHeld) {
        state_.rewindHeld = 0;
        state_.fastForwardHeld = 0;
        state_.pendingAction = kActionEndButtonSearch;
    }
}

MouseOutcome BarMouse::LeftDoubleClick()
{
    MouseOutcome outcome;
    MoveWindow(outcome);
    return outcome;
}

void BarMouse::MiddleDown() { state_.toggleRequest = 1; }

void BarMouse::Wheel(int delta)
{
    if (state_.appActive == 1 && delta != 0)
        state_.scrollStepRequest = delta < 0 ? -1 : 1;
}
