#pragma once

#include "player_codes.h"
#include "player_state.h"
#include "playlist/index_files.h"
#include "skin/bar_layout.h"

// What a mouse event leaves for the control bar's window to do.
struct MouseOutcome {
    bool startWindowMove = false; // move the window with the pointer (system move)
    bool minimize = false;        // minimise the bar, then lay the video out
    bool openFile = false;        // FILE: the open-file dialog (or the editor closes)
    bool toggleEditor = false;    // FILE with the right button: the editor opens or closes
    bool openSettings = false;    // the settings dialog
    bool enterFullScreen = false; // full screen (and refresh the masks)
};

// The control bar's mouse: hit tests of the skin's controls in client pixels.
// Presses mostly light a lamp and leave an action for the next tick; drags
// of the knobs, the jog dial, the shuttle ring and the badge follow the
// pointer. Nothing here reaches the device: what must (a paused frame step,
// the time format, a knob's seek) is left in state.mouse for the tick. The
// window itself handles focus and mouse capture.
class BarMouse {
public:
    // The index store is only read: the pad's count display shows its size.
    BarMouse(PlayerState& state, const IndexStore& index);
    MouseOutcome LeftDown(int x, int y, bool minimized);
    MouseOutcome RightDown(int x, int y);
    void Move(int x, int y);
    MouseOutcome LeftUp();
    void RightUp();
    MouseOutcome LeftDoubleClick();
    void MiddleDown();
    void Wheel(int delta); // positive away from the user
    // A click on a transport key (PLAY, STILL, STOP, BACK, NEXT) without the
    // pointer, for the desktop's media controls: what its press leaves, lit
    // as by a press and released at once. The application does not become
    // active by it, as it would by a real click. Returns whether it hit.
    bool ClickTransport(const bar::Control& control);
    // The same on RANDOM or REPEAT.
    bool ClickModeButton(const bar::Control& control);

private:
    // The jog dial inside the shuttle ring.
    static constexpr int kJogCentreX = jog::kCentre.x;
    static constexpr int kJogCentreY = jog::kCentre.y;
    static constexpr int kDialRadius = jog::kDialRadius;
    static constexpr int kDialSectors = jog::kDialPlaces;
    static constexpr int kRingSectors = jog::kRingSectors;

    // Both edges inclusive: a rectangle covers w + 1 by h + 1 pixels.
    static bool Hit(int px, int py, const bar::HitRect& rect) { return rect.Contains(px, py); }

    bool FirstGroup(int x, int y); // time display, A-B, zoom display
    bool SecondGroup(int x, int y, MouseOutcome& outcome);
    bool TransportButton(int x, int y);
    bool PanelButton(int x, int y);
    bool RightJogOrNavigation(int x, int y);
    void RightSearchButton(int x, int y);
    void PressJogArea(int x, int y); // jog dial or shuttle ring
    void PressIndexPad(int x, int y);
    void PressJogAreaRight(int x, int y); // shows, hides or presses the pad
    // Lights a control and leaves its action for the tick (or the release).
    void Light(int lamp, Action action);
    void PressNavigation(int lamp, Action action, int step);
    void StartSearch(bool rewind);
    void SetTimeDisplayMode(int mode);
    void MoveWindow(MouseOutcome& outcome);
    void MinimizeBar(Minimize how, MouseOutcome& outcome);
    void FollowPositionKnob(int x);
    void FollowVolumeKnob(int x);
    void EndButtonSearch();

    PlayerState& state_;
    const IndexStore& index_;
    int lastX_ = 0; // the pointer at the last press or drag step
    int lastY_ = 0;
    int badgeStartX_ = 0; // where the badge was when its drag began
    int badgeStartY_ = 0;
};
