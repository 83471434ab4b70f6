#pragma once

#include <QPoint>

class QWidget;

// Moves a borderless window with the pointer while a button is held. The
// window manager does it where it can (a system move, which also takes the
// release); where it cannot — no window manager, or one without that
// protocol — the window follows the pointer itself until the release.
class WindowDrag {
public:
    // Starts the move at the pointer's place on the screen. True when the
    // window manager took it over.
    bool Start(QWidget& window, QPoint globalPointer);
    // Follows the pointer while the window moves itself; false otherwise.
    bool Follow(QWidget& window, QPoint globalPointer);
    // The button was released.
    void End() { following_ = false; }
    bool Following() const { return following_; }

private:
    bool following_ = false;
    QPoint grip_; // the pointer relative to the window's top-left corner
};
