#pragma once

#include "platform/window_drag.h"

#include <QPoint>
#include <QWidget>

class PictureWindow;

// The borderless window that shows the picture while the player is windowed.
// The media device draws into its picture window, found by Handle(). Dragging
// anywhere in it moves it, once the pointer has gone past the drag distance
// (so a click stays a click, and a second click makes a double click); the
// main tick asks what happened with the Take queries.
class VideoWindow : public QWidget {
public:
    explicit VideoWindow(QWidget* parent = nullptr);

    unsigned long long Handle() const;
    PictureWindow* Picture() const { return picture_; }

    // Places the window; a size of 0 x 0 (no picture) hides it.
    void Place(int x, int y, int width, int height);
    // The last position the window was moved to, edge snapping applied.
    QPoint LastPosition() const { return QPoint(x_, y_); }

    // Whether the right button was pressed while dragging was locked, and
    // whether the last move snapped to the screen edge; each cleared by
    // asking.
    bool TakeRightClick();
    bool TakeSnapped();
    // Whether the picture was double-clicked with the left button (the
    // player goes full screen, as FULL does); cleared by asking.
    bool TakeDoubleClick();
    // While locked the left button does not move the window and the right
    // button is reported instead.
    void SetDragLock(bool locked) { dragLock_ = locked; }
    // The window that always stands above this one (the control bar): this
    // window goes back directly beneath it, neither activated, whenever it
    // may have come above it: shown, pressed or activated.
    void KeepBelow(QWidget* upper) { upper_ = upper; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RaiseUpper();

    PictureWindow* picture_ = nullptr;
    QWidget* upper_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    bool dragLock_ = false;
    bool rightClickRequest_ = false;
    bool snapped_ = false;
    bool doubleClickRequest_ = false;
    // Where the left button went down (screen pixels), while it is held and
    // the move has not started.
    WindowDrag drag_;
};
