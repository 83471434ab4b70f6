#include "platform/gl_picture.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace {
// Maps the blitter's unit square (y up) onto `part` of a texture whose rows
// run top first from texture coordinate 0, as libmpv renders into a
// framebuffer: the top of the quad takes the part's top row.
QMatrix3x3 PartTransform(const QRectF& part, QSize texture)
{
    const float w = texture.width(), h = texture.height();
    // A row of the matrix a line.
    // clang-format off
    const float matrix[] = {
        float(part.width()) / w, 0, float(part.x()) / w,
        0, -float(part.height()) / h, float(part.bottom()) / h,
        0, 0, 1,
    };
    // clang-format on
    return QMatrix3x3(matrix);
}
} // namespace

GlPicture::GlPicture(QWidget* parent) : QOpenGLWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

GlPicture::~GlPicture()
{
    // The base class destroys the context after this object is gone: its
    // last signal must not reach us.
    if (QOpenGLContext* gl = context())
        disconnect(gl, nullptr, this, nullptr);
    ReleaseGl();
}

void GlPicture::Show(unsigned texture, QSize textureSize, const QRectF& part,
                     const QRect& destination)
{
    texture_ = texture;
    textureSize_ = textureSize;
    part_ = part;
    destination_ = destination;
    showing_ = true;
    update();
}

void GlPicture::Clear()
{
    if (!showing_)
        return;
    showing_ = false;
    update();
}

void GlPicture::initializeGL()
{
    // A new top-level window brings a new context; the blitter belongs to
    // the old one and goes with it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GlPicture::ReleaseGl,
            Qt::UniqueConnection);
    blitter_.create();
}

void GlPicture::ReleaseGl()
{
    if (!blitter_.isCreated())
        return;
    makeCurrent();
    blitter_.destroy();
    doneCurrent();
}

void GlPicture::paintGL()
{
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    if (!showing_ || !texture_ || !blitter_.isCreated() || destination_.isEmpty()
        || part_.isEmpty())
        return;
    // Both transforms are relative, so logical pixels serve at any device
    // pixel ratio.
    const QMatrix4x4 target = QOpenGLTextureBlitter::targetTransform(QRectF(destination_), rect());
    const QMatrix3x3 source = PartTransform(part_, textureSize_);
    blitter_.bind();
    blitter_.blit(texture_, target, source);
    blitter_.release();
}
