#pragma once

#include "skin/picture_mouse.h"

#include <QRect>
#include <QWidget>

class PictureWindow;
class QScrollBar;
class ScanLineMask;

// The window of the full-screen presentation: frameless, above every other
// window, covering the screen exactly (which every window manager allows).
// Inside it lies the picture area, the size the picture is laid out for: it
// starts topMargin rows above the screen and reaches extraWidth columns past
// its right edge, so that area row r + topMargin is screen row r. The
// picture window fills the area; the scan-line mask, when there is one, lies
// over it. Clicks on the picture go by the picture's mouse table.
class FullScreenWindow : public QWidget {
public:
    FullScreenWindow(PictureRequests& input, PictureRequests& maskInput, const bool& clickPlays,
                     PictureMouse::Calls calls);
    ~FullScreenWindow() override;

    unsigned long long Handle() const;
    PictureWindow* Picture() const { return picture_; }

    // Covers the screen; the area overhangs it as above. Shown and raised.
    void Cover(const QRect& screen, int topMargin, int extraWidth);
    // The blank pointer over the whole window (mask included), or the usual.
    void SetCursorHidden(bool hidden);

    ScanLineMask* Mask() const { return mask_; }
    ScanLineMask& CreateMask();
    void DestroyMask();

    // Whether a left click plays (else it shows or hides the panel).
    // The out-of-sight focus target to column x.
    void MoveFocusTarget(int x);
    QScrollBar* FocusTarget() const { return focusTarget_; }
    // The picture area, in which the picture and the mask are placed.
    QWidget* Area() const { return area_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    PictureMouse mouse_;
    PictureRequests& maskInput_;
    const bool& clickPlays_;
    PictureMouse::Calls calls_;
    QWidget* area_ = nullptr;
    PictureWindow* picture_ = nullptr;
    ScanLineMask* mask_ = nullptr;
    QScrollBar* focusTarget_ = nullptr;
    bool cursorHidden_ = false;
};

// The keyboard focus target of a picture window: a vertical scroll bar out
// of sight whose scroll keys become search steps.
QScrollBar* MakeFocusTarget(QWidget* parent, PictureMouse& mouse);
// Back to range 0..2 at 1, moved to (x, 0), 20 x 40.
void PlaceFocusTarget(QScrollBar& bar, int x);
