#include "skin/video_window.h"

#include "platform/picture_window.h"

#include <QMoveEvent>
#include <QResizeEvent>

VideoWindow::VideoWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("VideoWindow"));
    setWindowTitle(QStringLiteral("Quenby"));
    // The picture window comes before this window's native window exists, as
    // an OpenGL picture requires.
    picture_ = new PictureWindow(this);
    picture_->setGeometry(0, 0, 1, 1);
}

unsigned long long VideoWindow::Handle() const { return picture_->Handle(); }

void VideoWindow::Place(int x, int y, int width, int height)
{
    lastPosition_ = QPoint(x, y);
    if (width <= 0 || height <= 0) {
        move(x, y);
        hide();
        return;
    }
    setGeometry(x, y, width, height);
    if (!isVisible())
        show();
}

void VideoWindow::moveEvent(QMoveEvent* event)
{
    lastPosition_ = event->pos();
    QWidget::moveEvent(event);
}

void VideoWindow::resizeEvent(QResizeEvent* event)
{
    picture_->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}
