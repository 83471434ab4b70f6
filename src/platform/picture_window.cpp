#include "platform/picture_window.h"

#include "platform/gl_picture.h"
#include "platform/render_path.h"

#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>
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
    // An OpenGL widget added to a window that exists already makes Qt build
    // the window anew, under a new handle; so it comes first.
    if (CurrentRenderPath() == RenderPath::OpenGL)
        ShowGl();
    winId(); // the handle must exist before anyone asks for it
    Registry().push_back(this);
}

PictureWindow::~PictureWindow()
{
    emit Closing();
    auto& windows = Registry();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

qulonglong PictureWindow::Handle() const { return static_cast<qulonglong>(winId()); }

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
    surface_ = QImage(
        static_cast<uchar*>(bits), w, h, stride, QImage::Format_RGB32,
        [](void* p) { std::free(p); }, bits);
    surface_.fill(Qt::black);
    return surface_;
}

void PictureWindow::Present(const QRectF& part, const QRect& destination)
{
    if (gl_)
        gl_->hide(); // the picture comes from memory
    part_ = part;
    destination_ = destination;
    showing_ = true;
    ++presented_;
    update();
}

void PictureWindow::PresentTexture(unsigned texture, QSize textureSize, const QRectF& part,
                                   const QRect& destination)
{
    ShowGl();
    gl_->Show(texture, textureSize, part, destination);
    showing_ = true;
    ++presented_;
}

void PictureWindow::Clear()
{
    if (gl_)
        gl_->Clear();
    if (!showing_)
        return;
    showing_ = false;
    update();
}

void PictureWindow::ShowGl()
{
    if (!gl_) {
        gl_ = new GlPicture(this);
        gl_->setGeometry(rect());
    }
    gl_->show();
}

bool PictureWindow::OnGl() const { return gl_ && !gl_->isHidden(); }

void PictureWindow::SetEngineShowing(bool showing, const QRect& destination)
{
    if (engine_ == showing && (!showing || destination_ == destination))
        return;
    if (showing && !engine_) {
        if (gl_)
            gl_->hide();
        showing_ = false; // black here; the picture lies over it
        ++presented_;
    }
    engine_ = showing;
    if (showing)
        destination_ = destination;
    update();
}

QImage PictureWindow::Picture() const
{
    if (engine_) {
        QScreen* screen = windowHandle() ? windowHandle()->screen() : nullptr;
        if (screen)
            return screen->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    if (OnGl()) {
        QImage grabbed = gl_->grabFramebuffer();
        if (grabbed.size() != size())
            grabbed = grabbed.scaled(size());
        return grabbed.convertToFormat(QImage::Format_RGB32);
    }
    QImage picture(size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    Draw(painter);
    return picture;
}

void PictureWindow::paintEvent(QPaintEvent*)
{
    if (OnGl())
        return; // covered by the OpenGL picture
    QPainter painter(this);
    Draw(painter);
}

void PictureWindow::resizeEvent(QResizeEvent*)
{
    if (gl_)
        gl_->setGeometry(rect());
}

void PictureWindow::Draw(QPainter& painter) const
{
    const bool picture =
        showing_ && !surface_.isNull() && !destination_.isEmpty() && !part_.isEmpty();
    // Black only around the picture: the frame covers the rest every time.
    // Under the engine's own picture nothing is drawn at all, so that this
    // part of the window's buffer is never touched: for a large picture that
    // is megabytes the process need not hold.
    QRegion black(QRect(QPoint(0, 0), size()));
    if (picture || engine_)
        black -= destination_;
    for (const QRect& r : black)
        painter.fillRect(r, Qt::black);
    if (picture)
        painter.drawImage(QRectF(destination_), surface_, part_);
}
