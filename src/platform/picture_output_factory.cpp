#include "platform/picture_output_factory.h"

#include "platform/engine_window_output.h"
#include "platform/gl_output.h"
#include "platform/memory_output.h"
#include "platform/render_choice.h"
#include "platform/render_path.h"

namespace {
// A software render context; the placeholder where even that is refused
// (frames then go nowhere, which the engine tolerates).
class NoOutput : public PictureOutput {
protected:
    void Redraw() override {}
};

std::unique_ptr<PictureOutput> Rendered(MpvEngine& engine, bool openGL)
{
    if (openGL)
        if (std::unique_ptr<GlOutput> gl = GlOutput::Create(engine.Handle()))
            return gl;
    return MakeFallbackOutput(engine);
}
} // namespace

EngineAndOutput MakeEngineAndOutput()
{
    EngineAndOutput made;
    const RenderPath path = CurrentRenderPath();
    if (path == RenderPath::Engine) {
        // Where no window can be made for it, frames are rendered here after all.
        if (std::unique_ptr<EngineWindowOutput> window = EngineWindowOutput::Create()) {
            MpvEngine::Output output{window->Surface(), window->Driver(), true,
                                     HardwareDecoding(path, window->Driver())};
            made.engine = MpvEngine::Start(output);
            if (!made.engine) {
                // Tried again with the output made only with the first picture.
                output.atOnce = false;
                made.engine = MpvEngine::Start(output);
            }
            if (made.engine)
                made.output = std::move(window);
            return made;
        }
    }
    MpvEngine::Output rendered;
    rendered.hwdec = HardwareDecoding(path, {});
    made.engine = MpvEngine::Start(rendered);
    if (made.engine) {
        made.output = Rendered(*made.engine, path == RenderPath::OpenGL);
        // OpenGL refused: frames are rendered in memory after all.
        if (!made.output->UsesOpenGL())
            made.engine->SetHardwareDecoding(HardwareDecoding(RenderPath::Software, {}));
    }
    return made;
}

std::unique_ptr<PictureOutput> MakeFallbackOutput(MpvEngine& engine)
{
    if (std::unique_ptr<MemoryOutput> memory = MemoryOutput::Create(engine.Handle()))
        return memory;
    return std::make_unique<NoOutput>();
}
