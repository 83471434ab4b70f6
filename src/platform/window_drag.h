#pragma once

#include <QPoint>

class QWidget;

// Moves a borderless window with the pointer while a button is held. A
// press only arms the move: it begins once the pointer is dragged with the
// button still down, so a tap (a touchpad's quick double-click) never hands
// the pointer to a move that outlives the button. The window manager does
// the move where it can (a system move, which also takes the release);
// where it cannot (no window manager, or one without that protocol) the
// window follows the pointer itself until the release.
class WindowDrag {
public:
    // A press that may become a move, at the pointer's place on the screen.
    void Arm(QPoint globalPointer);
    // Any other press: a move whose release the window manager took is over.
    void Forget() { armed_ = following_ = systemMove_ = false; }
    // The pointer moved, the left button held or not. True when the move
    // takes the event (armed, or the window following the pointer).
    bool Follow(QWidget& window, QPoint globalPointer, bool leftHeld);
    // The left button was released. True when the press belonged to a move:
    // the release is then no release on a control. A system move asked for
    // whose release still reached the window is called off, so that a
    // window manager that began it late does not keep moving the window
    // with no button down.
    bool End(QWidget& window);
    bool Following() const { return following_; }
    bool SystemMoveAsked() const { return systemMove_; }

private:
    bool armed_ = false;
    bool following_ = false;
    bool systemMove_ = false;
    QPoint press_; // where the press was, on the screen
    QPoint grip_;  // the pointer relative to the window's top-left corner
};
