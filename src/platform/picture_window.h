#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QWidget>

class GlPicture;

// A window that shows the media device's picture. While it exists it can be
// found by its native window id, which is how the player names it to the
// device ("window movie handle N"). The device renders into Surface() and
// says with Present() which part of it goes where; everything else is black.
// A device that renders with OpenGL hands over a texture instead
// (PresentTexture), which a child OpenGL widget filling the window draws.
class PictureWindow : public QWidget {
    Q_OBJECT
public:
    explicit PictureWindow(QWidget* parent = nullptr);
    ~PictureWindow() override;

    qulonglong Handle() const;
    static PictureWindow* FromHandle(qulonglong handle);

    // A surface of exactly this size to render the whole frame into; its rows
    // are 64-byte aligned, as the software renderer prefers. The contents are
    // kept when the size does not change.
    QImage& Surface(QSize size);
    // Shows `part` of the surface scaled into `destination` (window pixels).
    void Present(const QRectF& part, const QRect& destination);
    // Shows `part` of `texture` (an OpenGL texture shared with every OpenGL
    // widget, `textureSize` large, top row first) scaled into `destination`.
    void PresentTexture(unsigned texture, QSize textureSize, const QRectF& part,
                        const QRect& destination);
    // Shows nothing: the whole window black.
    void Clear();
    // The engine draws the picture itself, into a window laid over this one
    // at `destination` (window pixels); this one shows black around it.
    void SetEngineShowing(bool showing, const QRect& destination = QRect());

    // How many frames were presented since the window was made.
    quint64 FramesPresented() const { return presented_; }
    // What the window shows now, as paintEvent draws it (or, while the
    // engine draws, as the screen shows it).
    QImage Picture() const;

signals:
    // The window is about to go: whatever lives inside it must leave first.
    void Closing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Draw(QPainter& painter) const;
    // Shows the OpenGL picture, made when there is none yet.
    void ShowGl();
    bool OnGl() const;

    QImage surface_;
    QRectF part_;
    QRect destination_;
    bool showing_ = false;
    bool engine_ = false;
    quint64 presented_ = 0;
    GlPicture* gl_ = nullptr; // shown while the picture comes as a texture
};
