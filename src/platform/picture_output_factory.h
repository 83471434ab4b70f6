#pragma once

#include "platform/mpv_engine.h"
#include "platform/picture_output.h"

#include <memory>

// The engine and where its picture goes, made together: the output decides
// how the engine starts (it may draw by itself), and the engine is needed
// to make the other outputs. See ChooseRenderPath for which output; the
// fallbacks are all here.
struct EngineAndOutput {
    std::unique_ptr<MpvEngine> engine; // none when the engine did not start
    std::unique_ptr<PictureOutput> output;
};
EngineAndOutput MakeEngineAndOutput();

// The output that takes over from one that failed (see PictureOutput::Failed).
std::unique_ptr<PictureOutput> MakeFallbackOutput(MpvEngine& engine);
