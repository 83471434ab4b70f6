#include "platform/sound_noise.h"

#include "platform/log.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
extern "C" void AlsaMessage(const char* file, int line, const char* function, int,
                            const char* format, ...)
{
    if (!lcEngine().isDebugEnabled())
        return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    qCDebug(lcEngine, "alsa %s:%d (%s) %s", file, line, function, text);
}

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaHandler = int (*)(AlsaHandler);
} // namespace

void QuietSoundLibraries()
{
    // ALSA comes with the engine's library when it was built with it; it is
    // not linked here, only looked up.
    if (auto set =
            reinterpret_cast<SetAlsaHandler>(::dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
        set(&AlsaMessage);
    // PipeWire reads its level when the engine first starts it.
    if (!lcEngine().isDebugEnabled())
        ::setenv("PIPEWIRE_DEBUG", "0", 0);
}
