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
    s.bar.mouseButtonHeld = 1;
    if (!minimized)
        s.windows.appActive = 1;
    if (s.settings.badgeGone == 0 && Hit(x, y, bar::kBadgeHit.Moved(s.bar.badgeX, s.bar.badgeY))) {
        s.bar.badgeDragging = 1;
        s.bar.badgeFall = 0;
        badgeStartX_ = s.bar.badgeX;
        badgeStartY_ = s.bar.badgeY;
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
        SetTimeDisplayMode(s.settings.timeDisplayMode == 0 ? 1 : s.settings.timeDisplayMode == 1 ? 2 : 0);
    } else if (Hit(x, y, bar::kAbButton.hit)) {
        // 1 and 3 make the next tick take point A or B.
        s.transport.abRepeatState = s.transport.abRepeatState >= 0 && s.transport.abRepeatState < 4 ? s.transport.abRepeatState + 1 : 0;
    } else if (Hit(x, y, bar::kZoomDisplay.hit)) {
        s.bar.zoomPercentPinned = s.bar.zoomPercentPinned ? 0 : 1;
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
    if (s.transport.mediaClosed == 0 && Hit(x, y, bar::kPositionKnob.grip.Moved(s.bar.positionKnobX, 0))) {
        s.bar.seekDrag = 1;
        return true;
    }
    // While key steps are held off the volume knob is no grip either.
    if (s.tick.stepHoldTicks == 0 && Hit(x, y, bar::kVolumeKnob.grip.Moved(s.bar.volumeLevel, 0))) {
        s.bar.volumeDrag = 1;
        return true;
    }
    if (TransportButton(x, y))
        return true;
    if (Hit(x, y, jog::kArea)) {
        if (s.settings.indexPadShown == 1)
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
    const bool open = s.transport.mediaClosed == 0;
    if (Hit(x, y, bar::kRewind.hit)) {
        StartSearch(true);
    } else if (Hit(x, y, bar::kFastForward.hit)) {
        StartSearch(false);
    } else if (Hit(x, y, bar::kPlay.hit)) {
        s.bar.buttonLitTicks[lamp::kPlay] = 1;
        if (s.transport.searchLevel != 0) {
            s.transport.pendingAction = kActionPlay;
        } else if (!open) {
            s.transport.pendingAction = kActionOpen;
            s.list.selectionPending = 0;
        } else if (s.transport.paused) {
            s.transport.pendingAction = kActionPlay;
        }
    } else if (Hit(x, y, bar::kStillWhilePlaying.hit)) {
        if (!open) {
            s.bar.buttonLitTicks[lamp::kStillWhilePaused] = 1;
        } else if (s.transport.paused) {
            Light(lamp::kStillWhilePaused, kActionPlay);
        } else {
            Light(lamp::kStillWhilePlaying, kActionPause);
        }
    } else if (Hit(x, y, bar::kStop.hit)) {
        SaveIndex(s, index_, programFolder_);
        Light(lamp::kStop, kActionClose);
        s.transport.closeRequest = 1;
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
        const int line = s.bar.titleLine + 1;
        s.bar.titleLine = line > 2 || (s.bar.titleLine == 1 && s.points.indexPointCount < 1) ? 0 : line;
        s.bar.titleScrollX = -144;
    } else if (Hit(x, y, bar::kPower.hit)) {
        s.bar.buttonLitTicks[lamp::kPower] = 1;
        s.bar.releaseActionCode = kReleaseQuit;
    } else if (Hit(x, y, bar::kRandom.hit)) {
        if (s.settings.randomMode) {
            s.settings.randomMode = 0;
        } else {
            s.settings.randomMode = 1;
            RebuildShuffle(s);
        }
    } else if (Hit(x, y, bar::kRepeat.hit)) {
        s.settings.repeatMode = s.settings.repeatMode ? 0 : 1;
    } else {
        return false;
    }
    return true;
}

void BarMouse::StartSearch(bool rewind)
{
    PlayerState& s = state_;
    s.bar.buttonLitTicks[rewind ? lamp::kRewind : lamp::kFastForward] = 1;
    s.transport.searchLampTicks = kSearchLampTicks;
    // With no file open the button only lights.
    if (s.transport.mediaClosed == 0) {
        s.transport.pendingAction = rewind ? kActionRewind : kActionFastForward;
        (rewind ? s.transport.rewindHeld : s.transport.fastForwardHeld) = 1;
    }
}

void BarMouse::Light(int lamp, int action)
{
    state_.bar.buttonLitTicks[lamp] = 1;
    state_.transport.pendingAction = action;
}

void BarMouse::PressNavigation(int lamp, int action, int step)
{
    PlayerState& s = state_;
    Light(lamp, action);
    // While paused the picture moves one unit at once; the device has no
    // position before the start.
    if (s.transport.paused == 1 && s.transport.mediaClosed == 0) {
        s.transport.position = std::max(s.transport.position + step, 0);
        device_.SeekTo(s.transport.position);
    }
}

void BarMouse::SetTimeDisplayMode(int mode)
{
    state_.settings.timeDisplayMode = mode;
    // Mode 0 counts frames, the others milliseconds.
    state_.transport.timeFormatMs = device_.SetTimeFormat(mode != 0 ? 1 : 0);
}

void BarMouse::MoveWindow(MouseOutcome& outcome)
{
    outcome.startWindowMove = true;
    // The window manager takes the pointer and its release never reaches
    // us: nothing is held as far as the lamps go.
    state_.bar.mouseButtonHeld = 0;
}

void BarMouse::Minimize(int how, MouseOutcome& outcome)
{
    state_.windows.minimizeState = how;
    state_.windows.appActive = 0;
    outcome.minimize = true;
}

MouseOutcome BarMouse::RightDown(int x, int y)
{
    PlayerState& s = state_;
    MouseOutcome outcome;
    s.bar.mouseButtonHeld = 1;
    if (Hit(x, y, bar::kTopStripHit))
        s.settings.titleInTopStrip = s.settings.titleInTopStrip ? 0 : 1;
    // Over the position bar of an open file the right button belongs to it.
    if (!(s.transport.mediaClosed == 0 && Hit(x, y, bar::kPositionBar)))
        RightJogOrNavigation(x, y);
    if (Hit(x, y, bar::kTimeDisplay.hit))
        SetTimeDisplayMode(s.settings.timeDisplayMode == 1 ? 0 : s.settings.timeDisplayMode == 0 ? 2 : 1);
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
        if (s.transport.abRepeatState == 2)
            s.transport.abRepeatState = 0;
        else if (s.transport.abRepeatState == 4)
            s.transport.abRepeatState = 2;
    } else if (Hit(x, y, bar::kBack.hit)) {
        PressNavigation(lamp::kBack, kActionPrevious, -1);
        s.transport.lastNavButton = kNavBackRight;
    } else if (Hit(x, y, bar::kNext.hit)) {
        PressNavigation(lamp::kNext, kActionNext, +1);
        s.transport.lastNavButton = kNavNextRight;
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
    state_.transport.searchButton = 1;
}

MouseOutcome BarMouse::LeftUp()
{
    PlayerState& s = state_;
    MouseOutcome outcome;
    s.bar.padKeyTicks = 2; // the pad key's action runs now
    s.bar.seekDrag = 0;
    s.bar.volumeDrag = 0;
    EndButtonSearch();
    if (s.bar.badgeDragging) {
        // Dropped near its place the badge snaps back; dropped elsewhere
        // after a real drag it falls off the bar.
        const int left = s.bar.badgeX + 134;
        const int top = s.bar.badgeY + 19;
        const bool home = left >= 131 && left <= 137 && top >= 16 && top <= 22;
        const bool moved =
            std::abs(s.bar.badgeX - badgeStartX_) > 1 || std::abs(s.bar.badgeY - badgeStartY_) > 1;
        if (home)
            s.bar.badgeFall = 0;
        else if (moved)
            s.bar.badgeFall = 1;
        s.bar.badgeDragging = 0;
    }
    if (s.transport.pendingAction == kActionOpenFileOnRelease) {
        s.transport.pendingAction = 0;
        outcome.openFileCommand = 0;
    } else if (s.transport.pendingAction == kActionSettingsOnRelease) {
        s.transport.pendingAction = 0;
        outcome.openSettings = true;
    } else if (s.transport.pendingAction == kActionFullScreenOnRelease) {
        s.transport.pendingAction = 0;
        outcome.enterFullScreen = true;
    }
    if (s.bar.releaseActionCode == kReleaseQuit) {
        s.transport.pendingAction = 0;
        s.tick.quitRequested = 1;
    }
    if (s.bar.knobMode == kKnobRing) {
        // The ring springs back and play or pause carries on.
        s.transport.searchLevel = 0;
        s.transport.pendingAction = s.transport.paused ? kActionPause : kActionPlay;
    }
    s.bar.knobMode = 0;
    // Lit transport lamps go out on the next skin step.
    for (int lamp = 0; lamp <= 8; ++lamp) {
        if (s.bar.buttonLitTicks[lamp] > 0)
            s.bar.buttonLitTicks[lamp] = 1;
    }
    s.bar.mouseButtonHeld = 0;
    return outcome;
}

void BarMouse::RightUp()
{
    state_.bar.padKeyTicks = 2;
    state_.transport.searchButton = 0;
    EndButtonSearch();
    state_.bar.mouseButtonHeld = 0;
}

void BarMouse::EndButtonSearch()
{
    if (state_.transport.rewindHeld || state_.transport.fastForwardHeld) {
        state_.transport.rewindHeld = 0;
        state_.transport.fastForwardHeld = 0;
        state_.transport.pendingAction = kActionEndButtonSearch;
    }
}

MouseOutcome BarMouse::LeftDoubleClick()
{
    MouseOutcome outcome;
    MoveWindow(outcome);
    return outcome;
}

void BarMouse::MiddleDown() { state_.tick.toggleRequest = 1; }

void BarMouse::Wheel(int delta)
{
    if (state_.windows.appActive == 1 && delta != 0)
        state_.tick.scrollStepRequest = delta < 0 ? -1 : 1;
}
