#pragma once

#include <QWidget>

class PictureWindow;

// The borderless window that shows the picture while the player is windowed.
// The media device draws into its picture window, found by Handle().
class VideoWindow : public QWidget {
public:
    explicit VideoWindow(QWidget* parent = nullptr);

    unsigned long long Handle() const;
    PictureWindow* Picture() const { return picture_; }

    // Places the window; a size of 0 x 0 (no picture) hides it.
    void Place(int x, int y, int width, int height);
    // The last position the window was moved to.
    QPoint LastPosition() const { return lastPosition_; }

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PictureWindow* picture_ = nullptr;
    QPoint lastPosition_;
};
