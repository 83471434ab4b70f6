#include "platform/desktop_window.h"

#include "platform/picture_window.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

DesktopWindow::DesktopWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint
                          | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("DesktopWindow"));
    setWindowTitle(QStringLiteral("Quenby"));
    // A backdrop: showing it must not take the activation from the bar.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The picture window comes before this window's native window exists, as
    // an OpenGL picture requires.
    picture_ = new PictureWindow(this);
    picture_->setGeometry(0, 0, 1, 1);
}

unsigned long long DesktopWindow::Handle() const { return picture_->Handle(); }

QSize DesktopWindow::ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

QRect DesktopWindow::ScreenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(QPoint(0, 0), ScreenSize());
}

QRect DesktopWindow::AvailableRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : ScreenRect();
}

void DesktopWindow::Cover()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    setGeometry(screen ? screen->geometry() : QRect(QPoint(0, 0), ScreenSize()));
    if (!isVisible())
        show();
    // Without a window manager the stay-on-bottom hint does nothing; a newly
    // shown window would cover everything else.
    lower();
}

void DesktopWindow::resizeEvent(QResizeEvent* event)
{
    picture_->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}
