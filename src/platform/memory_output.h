#pragma once

#include "platform/rendered_output.h"

#include <memory>

// Frames rendered by the engine's software renderer into the picture
// window's surface in memory: works on any display.
class MemoryOutput : public RenderedOutput {
public:
    // None when the engine refuses a software render context.
    static std::unique_ptr<MemoryOutput> Create(mpv_handle* mpv);

protected:
    bool DrawFrame(PictureWindow& window, QSize size, const QRectF& part) override;
};
