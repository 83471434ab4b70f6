/*
 * Builds the full-screen window and the hidden scroll bar that carries its keyboard input. The
 * constructor makes the picture area, the picture window inside it at 1 x 1, and then the focus
 * target. Cover later sizes the window to the screen and lets the area overhang it. Presses,
 * double clicks and wheel turns on the window go to mouse_, which the focus target's scroll
 * actions also feed. The scan-line mask is made and removed on request inside the area and takes
 * on the current pointer state.
 */
#include "skin/full_screen_window.h"

#include "platform/picture_window.h"
#include "skin/scan_line_mask.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

QScrollBar* MakeFocusTarget(QWidget* parent, PictureMouse& mouse)
{
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(QStringLiteral("focusTarget"));
    bar->setFocusPolicy(Qt::StrongFocus);
    PlaceFocusTarget(*bar, -100); // out of sight until placed
    // Each scroll action goes to the mouse as a step. The slider then goes back to 1, the middle
    // of 0..2, so the next key can still move it either way.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, &mouse](int action) {
        mouse.Scroll(action);
        bar->setSliderPosition(1); // never runs out of travel
    });
    return bar;
}

void PlaceFocusTarget(QScrollBar& bar, int x)
{
    // The range is set before the value, so that 1 lies inside it.
    bar.setRange(0, 2);
    bar.setValue(1);
    bar.setGeometry(x, 0, 20, 40);
}

FullScreenWindow::FullScreenWindow(PictureRequests& input, PictureRequests& maskInput,
                                   const bool& clickPlays, PictureMouse::Calls calls)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mouse_(input, clickPlays, calls),
      maskInput_(maskInput),
      clickPlays_(clickPlays),
      calls_(std::move(calls))
{
    setObjectName(QStringLiteral("FullScreenWindow"));
    setWindowTitle(QStringLiteral("Quenby"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("pictureArea"));
    // The picture window comes before this window's native window exists, as
    // an OpenGL picture requires.
    picture_ = new PictureWindow(area_);
    picture_->setGeometry(0, 0, 1, 1);
    focusTarget_ = MakeFocusTarget(this, mouse_);
}

FullScreenWindow::~FullScreenWindow() = default;

unsigned long long FullScreenWindow::Handle() const { return picture_->Handle(); }

void FullScreenWindow::Cover(const QRect& screen, int topMargin, int extraWidth)
{
    setGeometry(screen);
    // With a 1920 x 1080 screen, topMargin 30 and extraWidth 16, the area sits at (0, -30) and is
    // 1936 x 1110, so area row 30 is screen row 0.
    const QRect area(0, -topMargin, screen.width() + extraWidth, screen.height() + topMargin);
    area_->setGeometry(area);
    picture_->setGeometry(0, 0, area.width(), area.height());
    if (!isVisible())
        show();
    // raise runs on every cover, not only on the first show, so each call brings the window back
    // above the others.
    raise();
}

void FullScreenWindow::SetCursorHidden(bool hidden)
{
    cursorHidden_ = hidden;
    if (hidden)
        setCursor(Qt::BlankCursor);
    else
        unsetCursor();
    // The mask is its own widget with its own cursor, so it has to be set as well.
    if (mask_) {
        if (hidden)
            mask_->setCursor(Qt::BlankCursor);
        else
            mask_->unsetCursor();
    }
}

ScanLineMask& FullScreenWindow::CreateMask()
{
    // Any old mask goes first, so mask_ holds at most one mask.
    DestroyMask();
    mask_ = new ScanLineMask(area_, maskInput_, clickPlays_, calls_);
    if (cursorHidden_)
        mask_->setCursor(Qt::BlankCursor);
    return *mask_;
}

void FullScreenWindow::DestroyMask()
{
    if (!mask_)
        return;
    // The mask may be the one whose click asked for this.
    mask_->hide();
    // deleteLater, not delete, because the mask may still be inside its own event handling.
    // Clearing mask_ right away makes later calls see no mask.
    mask_->deleteLater();
    mask_ = nullptr;
}

void FullScreenWindow::MoveFocusTarget(int x) { PlaceFocusTarget(*focusTarget_, x); }

void FullScreenWindow::mousePressEvent(QMouseEvent* event)
{
    mouse_.Press(event->button());
    event->accept();
}

void FullScreenWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    mouse_.DoubleClick(event->button());
    event->accept();
}

void FullScreenWindow::wheelEvent(QWheelEvent* event)
{
    mouse_.Wheel(event->angleDelta().y());
    event->accept();
}
