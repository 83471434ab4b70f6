#pragma once

#include <QOpenGLTextureBlitter>
#include <QOpenGLWidget>
#include <QRect>
#include <QRectF>

// The OpenGL face of a picture window: fills it and draws part of a texture
// from the shared OpenGL objects (the media device's framebuffer) scaled into
// the destination rectangle, black everywhere else. Mouse events go through
// to the window beneath.
class GlPicture : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit GlPicture(QWidget* parent);
    ~GlPicture() override;

    // Shows `part` (texture pixels, top row first) of the texture, which is
    // `textureSize` large, scaled into `destination` (widget pixels).
    void Show(unsigned texture, QSize textureSize, const QRectF& part, const QRect& destination);
    // Shows nothing: all black.
    void Clear();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void ReleaseGl();

    QOpenGLTextureBlitter blitter_;
    unsigned texture_ = 0;
    QSize textureSize_;
    QRectF part_;
    QRect destination_;
    bool showing_ = false;
};
