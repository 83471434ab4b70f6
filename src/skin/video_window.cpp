#include "skin/video_window.h"

#include "platform/edge_snap.h"
#include "platform/picture_window.h"
#include "platform/window_stacking.h"

#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>

#include <utility>

VideoWindow::VideoWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("VideoWindow"));
    setWindowTitle(QStringLiteral("Quenby"));
    // The bar keeps the activation when the picture appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The picture window fills this one: no background is drawn under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The picture window comes before this window's native window exists, as
    // an OpenGL picture requires.
    picture_ = new PictureWindow(this);
    picture_->setGeometry(0, 0, 1, 1);
}

unsigned long long VideoWindow::Handle() const { return picture_->Handle(); }

void VideoWindow::Place(int x, int y, int width, int height)
{
    x_ = x;
    y_ = y;
    if (width <= 0 || height <= 0) {
        move(x, y);
        hide();
        return;
    }
    setGeometry(x, y, width, height);
    if (!isVisible())
        show();
}

bool VideoWindow::TakeRightClick() { return std::exchange(rightClickRequest_, false); }

bool VideoWindow::TakeSnapped() { return std::exchange(snapped_, false); }

bool VideoWindow::TakeDoubleClick() { return std::exchange(doubleClickRequest_, false); }

void VideoWindow::RaiseUpper()
{
    if (upper_)
        StackBelow(this, upper_);
}

void VideoWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    RaiseUpper();
}

void VideoWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RaiseUpper();
}

void VideoWindow::mousePressEvent(QMouseEvent* event)
{
    // A window manager raises what is clicked; the bar goes back on top.
    RaiseUpper();
    if (event->button() == Qt::LeftButton) {
        if (dragLock_)
            drag_.Forget();
        else
            drag_.Arm(event->globalPosition().toPoint());
    } else if (event->button() == Qt::RightButton && dragLock_) {
        rightClickRequest_ = true;
    }
}

void VideoWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    RaiseUpper();
    if (event->button() == Qt::LeftButton) {
        doubleClickRequest_ = true;
        drag_.Forget();
    }
}

void VideoWindow::mouseMoveEvent(QMouseEvent* event)
{
    // The window moves by what the pointer moved since the press, once it
    // is dragged: a window manager's move takes over from there, or the
    // window follows.
    drag_.Follow(*this, event->globalPosition().toPoint(),
                 event->buttons().testFlag(Qt::LeftButton));
}

void VideoWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        drag_.End(*this);
}

void VideoWindow::moveEvent(QMoveEvent* event)
{
    // Only recorded here: the main tick lays the window out again at the
    // snapped place when it sees the report.
    int x = event->pos().x();
    int y = event->pos().y();
    if (SnapToEdge(x, y))
        snapped_ = true;
    x_ = x;
    y_ = y;
    QWidget::moveEvent(event);
}

void VideoWindow::resizeEvent(QResizeEvent* event)
{
    picture_->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}
