#pragma once

#include <QSize>
#include <QWidget>

class PictureWindow;

// A frameless window covering the primary screen beneath every other window:
// at the largest size steps the picture is drawn on it, as on the desktop
// itself. The media device finds it by Handle().
class DesktopWindow : public QWidget {
public:
    explicit DesktopWindow(QWidget* parent = nullptr);

    unsigned long long Handle() const;
    PictureWindow* Picture() const { return picture_; }

    // The size of the area it covers: the whole primary screen.
    static QSize ScreenSize();
    // Where that screen lies among the screens.
    static QRect ScreenRect();
    // The part of that screen windows are given: without the desktop's
    // panels and docks.
    static QRect AvailableRect();
    // Shows it over the whole primary screen, at the bottom of the z-order.
    void Cover();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PictureWindow* picture_ = nullptr;
};
