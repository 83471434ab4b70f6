/*
 * Builds an offscreen OpenGL context that shares its objects with Qt's global share context, and
 * keeps one framebuffer object that is reused from frame to frame. Create checks each step (the
 * share, the surface, FBO support, the size limits) and returns nothing if any of them fails.
 * Current is the scoped guard used around GL work: it switches to this context and then back.
 */
#include "platform/gl_frames.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <algorithm>

std::unique_ptr<GlFrames> GlFrames::Create()
{
    // Widgets draw the frames with their own contexts; without a context
    // they all share (Qt::AA_ShareOpenGLContexts) they could not see them.
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    if (!shared)
        return nullptr;
    std::unique_ptr<GlFrames> frames(new GlFrames);
    frames->context_ = std::make_unique<QOpenGLContext>();
    frames->context_->setShareContext(shared);
    frames->context_->setFormat(shared->format());
    // create() can succeed while the platform drops the requested share; shareContext() is null
    // then, and widgets could not see the texture.
    if (!frames->context_->create() || !frames->context_->shareContext())
        return nullptr;
    frames->surface_ = std::make_unique<QOffscreenSurface>();
    frames->surface_->setFormat(frames->context_->format());
    frames->surface_->create();
    if (!frames->surface_->isValid())
        return nullptr;

    // The queries below need the context current; the guard puts the previous context back when
    // Create returns.
    Current current(frames.get());
    if (!current || !QOpenGLFramebufferObject::hasOpenGLFramebufferObjects())
        return nullptr;
    QOpenGLFunctions* gl = frames->context_->functions();
    frames->renderer_ =
        QString::fromLatin1(reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));
    GLint maxTexture = 0, maxRenderbuffer = 0;
    gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    gl->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    // Both the texture and the renderbuffer must fit, so the smaller limit wins: 16384 and 8192
    // give 8192.
    frames->maxSide_ = std::min(maxTexture, maxRenderbuffer);
    if (frames->maxSide_ <= 0)
        return nullptr;
    return frames;
}

GlFrames::~GlFrames()
{
    if (fbo_) {
        // Deleting the FBO frees GL objects, which needs its own context current.
        Current current(this);
        fbo_.reset();
    }
}

unsigned GlFrames::Framebuffer(QSize size)
{
    if (size.isEmpty() || size.width() > maxSide_ || size.height() > maxSide_)
        return 0;
    if (!fbo_ || fbo_->size() != size) {
        // The old object is freed before the new one is made. A new one that is not valid leaves
        // none, and the next call tries again.
        fbo_.reset();
        fbo_ = std::make_unique<QOpenGLFramebufferObject>(size);
        if (!fbo_->isValid()) {
            fbo_.reset();
            return 0;
        }
    }
    return fbo_->handle();
}

unsigned GlFrames::Texture() const { return fbo_ ? fbo_->texture() : 0; }

void GlFrames::Flush()
{
    // A flush is what makes one context's rendering visible to another on
    // the same thread (Qt relies on the same for QOpenGLWidget).
    context_->functions()->glFlush();
}

GlFrames::Current::Current(GlFrames* frames) : frames_(frames)
{
    if (!frames_)
        return;
    previous_ = QOpenGLContext::currentContext();
    previousSurface_ = previous_ ? previous_->surface() : nullptr;
    ok_ = frames_->context_->makeCurrent(frames_->surface_.get());
}

GlFrames::Current::~Current()
{
    if (!frames_)
        return;
    // A context that was current before is restored, and if there was none this one is released.
    // When the earlier context was this one, it is left current.
    if (previous_ && previous_ != frames_->context_.get() && previousSurface_)
        previous_->makeCurrent(previousSurface_);
    else if (!previous_)
        frames_->context_->doneCurrent();
}
