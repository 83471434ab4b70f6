#pragma once

#include <QSize>
#include <QString>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QSurface;

// The media device's own OpenGL context and the framebuffer its frames are
// rendered into. The context shares its objects with every QOpenGLWidget
// (through Qt's global share context), so a picture window can draw the
// framebuffer's texture. GUI thread only.
class GlFrames {
public:
    // Nothing when no context can be made or it cannot share with widgets.
    static std::unique_ptr<GlFrames> Create();
    ~GlFrames();

    QOpenGLContext* Context() const { return context_.get(); }
    // The name of the renderer (GL_RENDERER).
    QString Renderer() const { return renderer_; }
    // The largest framebuffer side this context allows.
    int MaxSide() const { return maxSide_; }

    // The framebuffer object, resized to `size` (contents undefined after a
    // resize); 0 when it cannot be made. The context must be current.
    unsigned Framebuffer(QSize size);
    // The framebuffer's colour texture.
    unsigned Texture() const;
    // Sends what was rendered off, so that other contexts see it.
    void Flush();

    // Makes the context current for its lifetime, then puts back whatever
    // context was current before. Does nothing for a null GlFrames.
    class Current {
    public:
        explicit Current(GlFrames* frames);
        ~Current();
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;
        // False when the context could not be made current.
        explicit operator bool() const { return ok_; }

    private:
        GlFrames* frames_;
        QOpenGLContext* previous_ = nullptr;
        QSurface* previousSurface_ = nullptr;
        bool ok_ = true;
    };

private:
    GlFrames() = default;

    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    QString renderer_;
    int maxSide_ = 0;
};
