#pragma once

#include "platform/rendered_output.h"

#include <memory>

class GlFrames;

// Frames rendered with OpenGL into a framebuffer of the output's own
// context, whose texture the picture window's OpenGL widget draws.
class GlOutput : public RenderedOutput {
public:
    // None when no context can be made, or the engine refuses it.
    static std::unique_ptr<GlOutput> Create(mpv_handle* mpv);
    ~GlOutput() override;

    bool UsesOpenGL() const override { return true; }
    void EngineGoing() override;

protected:
    bool DrawFrame(PictureWindow& window, QSize size, const QRectF& part) override;
    void SkipFrame() override;
    int MaxSide() const override;

private:
    explicit GlOutput(std::unique_ptr<GlFrames> frames);
    std::unique_ptr<GlFrames> gl_;
};
