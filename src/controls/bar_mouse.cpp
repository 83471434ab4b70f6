/*
 * Turns presses, releases, double clicks and wheel turns on the control bar into changes of
 * PlayerState: lamps lit, settings toggled, and requests and actions left for the tick. A press
 * tries hit areas in a fixed order of if-chains, so where areas overlap the earlier test wins. The
 * release ends held searches and drags, and turns actions parked for the release into MouseOutcome
 * flags. The caller acts on those flags, which ask for work on the window: moving it, minimizing,
 * opening a file or the settings, the editor and full screen. The badge's starting offset is kept
 * from LeftDown to LeftUp.
 */
#include "controls/bar_mouse.h"

#include "playlist/shuffle.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Pixels from home, on each axis, within which a dropped badge counts as home. Only LeftUp uses
// it.
constexpr int kBadgeSnap = 3;

// The time display cycles counter, elapsed, remaining with the left button
// and the other way round with the right one.
int NextTimeDisplay(int mode)
{
    // Any mode other than counter or elapsed, remaining included, goes to counter. A stray stored
    // value therefore falls back into the cycle.
    if (mode == time_display::kCounter)
        return time_display::kElapsed;
    return mode == time_display::kElapsed ? time_display::kRemaining : time_display::kCounter;
}
int PreviousTimeDisplay(int mode)
{
    // Any mode other than elapsed or counter goes to elapsed.
    if (mode == time_display::kElapsed)
        return time_display::kCounter;
    return mode == time_display::kCounter ? time_display::kRemaining : time_display::kElapsed;
}

// A press asks the tick to take A, then B; the press after that clears the loop.
AbRepeat NextAbRepeat(AbRepeat state)
{
    // The states form a ring: kOff, kTakeA, kHoldsA, kTakeB, kLooping, then kOff again. Any state
    // not listed also goes to kOff.
    switch (state) {
    case AbRepeat::kOff: return AbRepeat::kTakeA;
    case AbRepeat::kTakeA: return AbRepeat::kHoldsA;
    case AbRepeat::kHoldsA: return AbRepeat::kTakeB;
    case AbRepeat::kTakeB: return AbRepeat::kLooping;
    default: return AbRepeat::kOff;
    }
}
} // namespace

// Holds references only: the state and the index store must outlive the object.
BarMouse::BarMouse(PlayerState& state, const IndexStore& index) : state_(state), index_(index) {}

// Marks a button held, so CountDownLamps stops until LeftUp or MoveWindow clears it. Both groups
// are always evaluated: a display control still lets the press reach SecondGroup. Only a press
// that neither group took moves the window.
MouseOutcome BarMouse::LeftDown(int x, int y, bool minimized)
{
    PlayerState& s = state_;
    MouseOutcome outcome;
    s.bar.mouseButtonHeld = true;
    if (!minimized)
        s.windows.appActive = true;
    // The badge's hit area follows its current offset. A badge already gone takes no press.
    if (!s.settings.badgeGone && Hit(x, y, bar::kBadgeHit.Moved(s.bar.badgeX, s.bar.badgeY))) {
        s.bar.badgeDragging = true;
        // Grabbing the badge stops a fall under way.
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

// Display controls that switch a mode and are never grips. Returns whether one was hit.
bool BarMouse::FirstGroup(int x, int y)
{
    PlayerState& s = state_;
    if (Hit(x, y, bar::kTimeDisplay.hit)) {
        SetTimeDisplayMode(NextTimeDisplay(s.settings.timeDisplayMode));
    } else if (Hit(x, y, bar::kAbButton.hit)) {
        s.transport.abRepeatState = NextAbRepeat(s.transport.abRepeatState);
    } else if (Hit(x, y, bar::kZoomDisplay.hit)) {
        s.bar.zoomPercentPinned = !s.bar.zoomPercentPinned;
    } else {
        return false;
    }
    return true;
}

// Tried in order: minimise, position knob, volume knob, transport buttons, jog area, panel
// buttons. The first hit wins. True means the press was used, so the window does not move.
bool BarMouse::SecondGroup(int x, int y, MouseOutcome& outcome)
{
    PlayerState& s = state_;
    if (Hit(x, y, bar::kMinimise.hit)) {
        MinimizeBar(Minimize::kHidePicture, outcome);
        return true;
    }
    // The knob's hit area is shifted by its current x.
    if (!s.transport.mediaClosed
        && Hit(x, y, bar::kPositionKnob.grip.Moved(s.bar.positionKnobX, 0))) {
        s.bar.seekDrag = KnobDrag::kFollowing;
        return true;
    }
    // While key steps are held off the volume knob is no grip either.
    if (s.tick.stepHoldTicks == 0 && Hit(x, y, bar::kVolumeKnob.grip.Moved(s.bar.volumeLevel, 0))) {
        s.bar.volumeDrag = KnobDrag::kFollowing;
        return true;
    }
    if (TransportButton(x, y))
        return true;
    // The same area serves the index pad or the dial and ring, depending on which is shown.
    if (Hit(x, y, jog::kArea)) {
        if (s.settings.indexPadShown)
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
    const bool open = !s.transport.mediaClosed;
    if (Hit(x, y, bar::kRewind.hit)) {
        StartSearch(true);
    } else if (Hit(x, y, bar::kFastForward.hit)) {
        StartSearch(false);
    } else if (Hit(x, y, bar::kPlay.hit)) {
        // Play always lights. It asks for an action only while searching, with no file open, or
        // while paused. A file that is already playing asks nothing.
        s.bar.buttonLitTicks[lamp::kPlay] = 1;
        if (s.transport.searchLevel != 0) {
            s.requests.shared.action = Action::kPlay;
        } else if (!open) {
            s.requests.shared.action = Action::kOpen;
            s.list.selectionPending = false;
        } else if (s.transport.paused) {
            s.requests.shared.action = Action::kPlay;
        }
    } else if (Hit(x, y, bar::kStillWhilePlaying.hit)) {
        // With no file open, only the paused-still lamp lights and no action is asked.
        if (!open) {
            s.bar.buttonLitTicks[lamp::kStillWhilePaused] = 1;
        } else if (s.transport.paused) {
            Light(lamp::kStillWhilePaused, Action::kPlay);
        } else {
            Light(lamp::kStillWhilePlaying, Action::kPause);
        }
    } else if (Hit(x, y, bar::kStop.hit)) {
        // The index is saved as well as the file closed, and the close flag is set besides the
        // shared action.
        s.requests.bar.saveIndex = true;
        Light(lamp::kStop, Action::kClose);
        s.requests.bar.close = true;
    } else if (Hit(x, y, bar::kBack.hit)) {
        PressNavigation(lamp::kBack, Action::kPrevious, -1);
    } else if (Hit(x, y, bar::kNext.hit)) {
        PressNavigation(lamp::kNext, Action::kNext, +1);
    } else if (Hit(x, y, bar::kSmaller.hit)) {
        Light(lamp::kSmaller, Action::kSmaller);
    } else if (Hit(x, y, bar::kLarger.hit)) {
        Light(lamp::kLarger, Action::kLarger);
    } else {
        return false;
    }
    return true;
}

bool BarMouse::PanelButton(int x, int y)
{
    PlayerState& s = state_;
    if (Hit(x, y, bar::kFile.hit)) {
        // These only light and park an on-release action; LeftUp turns it into an outcome flag.
        // The dialog or full screen therefore begins when the button is let go.
        Light(lamp::kFile, Action::kOpenFileOnRelease);
    } else if (Hit(x, y, bar::kConfig.hit)) {
        Light(lamp::kConfig, Action::kSettingsOnRelease);
    } else if (Hit(x, y, bar::kFull.hit)) {
        Light(lamp::kFull, Action::kFullScreenOnRelease);
    } else if (Hit(x, y, bar::kTitleWindow.hit)) {
        // The index line (2) is skipped when the file has no caption titles.
        const int line = s.bar.titleLine + 1;
        // For example, at kTag with no index points the next press goes to kFileName. Any step
        // past kCaption also wraps to kFileName.
        const bool noCaptions = s.bar.titleLine == title_line::kTag && s.points.indexPointCount < 1;
        s.bar.titleLine = line > title_line::kCaption || noCaptions ? title_line::kFileName : line;
        s.bar.titleScrollX = -144;
    } else if (Hit(x, y, bar::kPower.hit)) {
        // Only the release code is set here; LeftUp turns it into the quit request.
        s.bar.buttonLitTicks[lamp::kPower] = 1;
        s.bar.releaseActionCode = ReleaseAction::kQuit;
    } else if (Hit(x, y, bar::kRandom.hit)) {
        // Only switching random on rebuilds the shuffle order; switching it off leaves the order
        // as it stood.
        if (s.settings.randomMode) {
            s.settings.randomMode = false;
        } else {
            s.settings.randomMode = true;
            RebuildShuffle(s);
        }
    } else if (Hit(x, y, bar::kRepeat.hit)) {
        s.settings.repeatMode = !s.settings.repeatMode;
    } else {
        return false;
    }
    return true;
}

// Lights the rewind or fast-forward lamp. With a file open, it also marks that button held, which
// is what lets EndButtonSearch later send kEndButtonSearch.
void BarMouse::StartSearch(bool rewind)
{
    PlayerState& s = state_;
    s.bar.buttonLitTicks[rewind ? lamp::kRewind : lamp::kFastForward] = 1;
    // With no file open the button only lights.
    if (!s.transport.mediaClosed) {
        s.requests.shared.action = rewind ? Action::kRewind : Action::kFastForward;
        (rewind ? s.transport.rewindHeld : s.transport.fastForwardHeld) = 1;
    }
}

// Sets the lamp's count to 1 and overwrites whatever shared action was pending.
void BarMouse::Light(int lamp, Action action)
{
    state_.bar.buttonLitTicks[lamp] = 1;
    state_.requests.shared.action = action;
}

// Back steps -1 and next steps +1. The frame step is asked for only while an open file is paused,
// on top of the previous or next action.
void BarMouse::PressNavigation(int lamp, Action action, int step)
{
    PlayerState& s = state_;
    Light(lamp, action);
    // While paused the picture moves one unit at once.
    if (s.transport.paused && !s.transport.mediaClosed)
        s.requests.bar.frameStep = step;
}

// The setting changes at once. The device's time format is only asked for, through
// requests.bar.timeFormat.
void BarMouse::SetTimeDisplayMode(int mode)
{
    state_.settings.timeDisplayMode = mode;
    // The counter counts frames, the clocks milliseconds.
    state_.requests.bar.timeFormat =
        mode == time_display::kCounter ? TimeFormat::kFrames : TimeFormat::kMilliseconds;
}

// The caller starts the move when it sees the outcome flag.
void BarMouse::MoveWindow(MouseOutcome& outcome)
{
    outcome.startWindowMove = true;
    // The window manager takes the pointer and its release never reaches
    // us: nothing is held as far as the lamps go.
    state_.bar.mouseButtonHeld = false;
}

// Clearing appActive also makes Wheel ignore turns until a press on a bar that is not minimized
// sets it again.
void BarMouse::MinimizeBar(Minimize how, MouseOutcome& outcome)
{
    state_.windows.minimizeState = how;
    state_.windows.appActive = false;
    outcome.minimize = true;
}

// Unlike LeftDown, these tests do not exclude one another. One press can toggle the top strip, act
// in the jog or navigation group, step the time display back, hit minimise, file or play, and
// start a search. The right button never moves the window.
MouseOutcome BarMouse::RightDown(int x, int y)
{
    PlayerState& s = state_;
    MouseOutcome outcome;
    s.bar.mouseButtonHeld = true;
    if (Hit(x, y, bar::kTopStripHit))
        s.settings.titleInTopStrip = !s.settings.titleInTopStrip;
    // Over the position bar of an open file the right button belongs to it.
    if (!(!s.transport.mediaClosed && Hit(x, y, bar::kPositionBar)))
        RightJogOrNavigation(x, y);
    if (Hit(x, y, bar::kTimeDisplay.hit))
        SetTimeDisplayMode(PreviousTimeDisplay(s.settings.timeDisplayMode));
    // Minimising with the right button keeps the picture; with the left it hides it.
    if (Hit(x, y, bar::kMinimise.hit))
        MinimizeBar(Minimize::kKeepPicture, outcome);
    else if (Hit(x, y, bar::kFile.hit))
        outcome.toggleEditor = true;
    else if (Hit(x, y, bar::kPlay.hit))
        s.requests.bar.speedCycle = true; // the next speed of play
    RightSearchButton(x, y);
    return outcome;
}

// Back and next do what the left button does, and also record which button was used in
// lastNavButton.
bool BarMouse::RightJogOrNavigation(int x, int y)
{
    PlayerState& s = state_;
    if (Hit(x, y, jog::kAreaRight)) {
        PressJogAreaRight(x, y);
    } else if (Hit(x, y, bar::kAbButton.hit)) {
        // Forget the last point taken: B, or A when only A is set.
        if (s.transport.abRepeatState == AbRepeat::kHoldsA)
            s.transport.abRepeatState = AbRepeat::kOff;
        else if (s.transport.abRepeatState == AbRepeat::kLooping)
            s.transport.abRepeatState = AbRepeat::kHoldsA;
    } else if (Hit(x, y, bar::kBack.hit)) {
        PressNavigation(lamp::kBack, Action::kPrevious, -1);
        s.transport.lastNavButton = NavButton::kBackRight;
    } else if (Hit(x, y, bar::kNext.hit)) {
        PressNavigation(lamp::kNext, Action::kNext, +1);
        s.transport.lastNavButton = NavButton::kNextRight;
    } else {
        return false;
    }
    return true;
}

// RightUp sets searchButton back to kLeft.
void BarMouse::RightSearchButton(int x, int y)
{
    const bool rewind = Hit(x, y, bar::kRewind.hit);
    if (!rewind && !Hit(x, y, bar::kFastForward.hit))
        return;
    StartSearch(rewind);
    // The right button searches at the second row of speeds.
    state_.transport.searchButton = SearchButton::kRight;
}

// Ends drags, held searches and the pad key, turns parked actions into outcome flags, and lets
// lamps count down again.
MouseOutcome BarMouse::LeftUp()
{
    PlayerState& s = state_;
    MouseOutcome outcome;
    s.bar.padKeyTicks = PadPress::kReleased; // the pad key's action runs now
    s.bar.seekDrag = KnobDrag::kNone;
    s.bar.volumeDrag = KnobDrag::kNone;
    EndButtonSearch();
    if (s.bar.badgeDragging) {
        // Dropped near its place the badge snaps back; dropped elsewhere
        // after a real drag it falls off the bar.
        // Home is within three pixels of its place either way.
        const bool home =
            std::abs(s.bar.badgeX) <= kBadgeSnap && std::abs(s.bar.badgeY) <= kBadgeSnap;
        const bool moved =
            std::abs(s.bar.badgeX - badgeStartX_) > 1 || std::abs(s.bar.badgeY - badgeStartY_) > 1;
        if (home)
            s.bar.badgeFall = 0;
        else if (moved)
            s.bar.badgeFall = 1;
        s.bar.badgeDragging = false;
    }
    // Each parked action is cleared here, so it never stays pending as a shared action.
    if (s.requests.shared.action == Action::kOpenFileOnRelease) {
        s.requests.shared.action = Action::kNone;
        outcome.openFile = true;
    } else if (s.requests.shared.action == Action::kSettingsOnRelease) {
        s.requests.shared.action = Action::kNone;
        outcome.openSettings = true;
    } else if (s.requests.shared.action == Action::kFullScreenOnRelease) {
        s.requests.shared.action = Action::kNone;
        outcome.enterFullScreen = true;
    }
    if (s.bar.releaseActionCode == ReleaseAction::kQuit) {
        s.requests.shared.action = Action::kNone;
        s.requests.shared.quit = true;
    }
    // Letting go of the ring stops its search and asks again for whichever of pause or play was in
    // force.
    if (s.bar.knobMode == KnobMode::kRing) {
        // The ring springs back and play or pause carries on.
        s.transport.searchLevel = 0;
        s.requests.shared.action = s.transport.paused ? Action::kPause : Action::kPlay;
    }
    s.bar.knobMode = KnobMode::kNone;
    // Lit transport lamps go out on the next skin step.
    for (int lamp = 0; lamp <= lamp::kLastTransport; ++lamp) {
        // A count above 1 is cut to 1, so the next CountDownLamps puts it out. Lamps past
        // kLastTransport keep their counts.
        if (s.bar.buttonLitTicks[lamp] > 0)
            s.bar.buttonLitTicks[lamp] = 1;
    }
    // Cleared last, after the lamps were cut, so counting resumes on the next countdown.
    s.bar.mouseButtonHeld = false;
    return outcome;
}

// Ends only the pad key and a held search. Badge, knob drags and parked actions belong to the left
// button.
void BarMouse::RightUp()
{
    state_.bar.padKeyTicks = PadPress::kReleased;
    state_.transport.searchButton = SearchButton::kLeft;
    EndButtonSearch();
    state_.bar.mouseButtonHeld = false;
}

void BarMouse::EndButtonSearch()
{
    // Only a held search sends kEndButtonSearch, so releasing anywhere else leaves a pending
    // action alone.
    if (state_.transport.rewindHeld || state_.transport.fastForwardHeld) {
        state_.transport.rewindHeld = false;
        state_.transport.fastForwardHeld = false;
        state_.requests.shared.action = Action::kEndButtonSearch;
    }
}

MouseOutcome BarMouse::LeftDoubleClick()
{
    MouseOutcome outcome;
    MoveWindow(outcome);
    return outcome;
}

void BarMouse::MiddleDown() { state_.requests.shared.toggle = true; }

// Presses the middle of the control's panel rectangle, as a mouse press there would, but without
// marking a button held.
bool BarMouse::ClickTransport(const bar::Control& control)
{
    const bar::Rect r = control.hit.OnPanel();
    return TransportButton(r.x + r.width / 2, r.y + r.height / 2);
}

bool BarMouse::ClickModeButton(const bar::Control& control)
{
    const bar::Rect r = control.hit.OnPanel();
    return PanelButton(r.x + r.width / 2, r.y + r.height / 2);
}

void BarMouse::Wheel(int delta)
{
    // Only the sign counts: any negative delta steps -1 and any positive one +1. A zero delta, or
    // an inactive application, asks nothing.
    if (state_.windows.appActive && delta != 0)
        state_.requests.bar.scrollStep = delta < 0 ? -1 : 1;
}
