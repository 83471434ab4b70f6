#include "platform/picture_window.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// Every live picture window. Looked up by the current native id rather than
// the id at construction, because re-parenting a native widget changes it.
std::vector<PictureWindow*>& Registry()
{
    static std::vector<PictureWindow*> windows;
    return windows;
}
} // namespace

PictureWindow::PictureWindow(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    winId(); // the handle must exist before anyone asks for it
    Registry().push_back(this);
}

PictureWindow::~PictureWindow()
{
    auto& windows = Registry();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

qulonglong PictureWindow::Handle() const
{
    return static_cast<qulonglong>(winId());
}

PictureWindow* PictureWindow::FromHandle(qulonglong handle)
{
    for (PictureWindow* window : Registry())
        if (window->Handle() == handle)
            return window;
    return nullptr;
}

QImage& PictureWindow::Surface(QSize size)
{
    if (surface_.size() == size)
        return surface_;
    const int w = std::max(size.width(), 1);
    const int h = std::max(size.height(), 1);
    const qsizetype stride = (qsizetype(w) * 4 + 63) / 64 * 64;
    void* bits = std::aligned_alloc(64, std::size_t(stride) * h);
    if (!bits) {
        surface_ = QImage();
        return surface_;
    }
    surface_ = QImage(static_cast<uchar*>(bits), w, h, stride, QImage::Format_RGB32,
                      [](void* p) { std::free(p); }, bits);
    surface_.fill(Qt::black);
    return surface_;
}

void PictureWindow::Present(const QRectF& part, const QRect& destination)
{
    part_ = part;
    destination_ = destination;
    showing_ = true;
    ++presented_;
    update();
}

void PictureWindow::Clear()
{
    if (!showing_)
        return;
    showing_ = false;
    update();
}

QImage PictureWindow::Picture() const
{
    QImage picture(size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    Draw(painter);
    return picture;
}

void PictureWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter);
}

void PictureWindow::Draw(QPainter& painter) const
{
    const bool picture = showing_ && !surface_.isNull() && !destination_.isEmpty() && !part_.isEmpty();
    // Black only around the picture: the frame covers the rest every time.
    QRegion black(QRect(QPoint(0, 0), size()));
    if (picture)
        black -= destination_;
    for (const QRect& r : black)
        painter.fillRect(r, Qt::black);
    if (picture)
        painter.drawImage(QRectF(destination_), surface_, part_);
}
