#pragma once

#include "skin/picture_mouse.h"
#include "skin/scan_line_rows.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <string>

class QScrollBar;

// Black rows over the full-screen picture: only the rows of its shape exist
// on the screen, the picture shows through everywhere else. It lies inside
// the full-screen window above the picture; on X11 it is a window of its
// own, so that it also covers the window the engine draws into. It carries
// the caption band and has the picture's mouse.
class ScanLineMask : public QWidget {
public:
    ScanLineMask(QWidget* parent, PictureRequests& input, const bool& clickPlays,
                 PictureMouse::Calls calls);

    // The shape: the rows (screen rows, shown topMargin lower in the mask) the
    // full width; the shape is made once here and kept.
    void Shape(const ScanLineRows& rows, int width, int topMargin);
    // On a scaled screen (ratio device pixels to a logical one) the shape
    // is made of deviceRows, the rows in device pixels, so that scan lines
    // are single screen rows; the logical rows stay the Region().
    void Shape(const ScanLineRows& rows, const ScanLineRows& deviceRows, double ratio, int width,
               int topMargin);
    const QRegion& Region() const { return region_; }
    // Shows the mask at its place on top of the picture; a mask without rows
    // stays hidden, so the picture takes every click.
    void ShowOnTop(const QRect& place);

    // The band's place (mask pixels) and its text, white on black, the
    // fixed-pitch gothic at height h - 4, centred as half-width cells.
    void MoveCaptionBand(int x, int y, int w, int h);
    void DrawCaption(const std::string& text, int w, int h);

    // The out-of-sight focus target to column x.
    void MoveFocusTarget(int x);
    QScrollBar* FocusTarget() const { return focusTarget_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    PictureMouse mouse_;
    QScrollBar* focusTarget_ = nullptr;
    QRegion region_;
    QRect band_;
    QImage caption_;
};

// The shape of the rows in mask pixels (screen row r is mask row
// r + topMargin), each the full width.
QRegion MaskRegion(const ScanLineRows& rows, int width, int topMargin);

// The x at which a caption of n half-width cells starts in a band w wide and
// h high: centred, or 0 when it would not fit.
int CaptionX(int cells, int w, int h);
// How many half-width cells the text takes (wide characters two).
int CaptionCells(const std::string& utf8);

// Builds the mask of the full-screen window from the state: the shape, the
// caption band, and captionBandWidth/Height. Shapes are made here only, once
// per layout, never per frame.
class FullScreenWindow;
void BuildScanLineMask(PlayerState& state, FullScreenWindow& window);
