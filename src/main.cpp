#include "app/application.h"
#include "app/command_line.h"
#include "platform/display_check.h"
#include "platform/mpv_device.h"
#include "platform/platform_choice.h"
#include "platform/render_path.h"
#include "platform/session_bus.h"
#include "playlist/folder_scan.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    if (const int code = AnswerInfoRequest(argc, argv, stdout); code >= 0)
        return code;
    // On a Wayland session the session's X server where there is one.
    ApplyPlatformChoice(argc, argv);
    if (const std::string reason = MissingDisplayReason(); !reason.empty()) {
        std::fprintf(stderr, "quenby: %s (start it in a desktop session, or under xvfb-run)\n",
                     reason.c_str());
        return 1;
    }
    KeepSessionBusFromStarting();
    // Where the media device renders frames with OpenGL, it does so in a
    // context of its own that the picture windows' OpenGL widgets draw from.
    if (OpenGlPictureWanted())
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // On X11 the engine draws into windows of its own, so it starts (and
    // starts on a media file named alone on the command line) while the
    // application object and the windows are made: the first frame comes
    // that much sooner. Its output opens the display before the application
    // sets the user's character type, which spares it reading the whole
    // compose table. The engine needs numbers in the C locale at all times,
    // also while the application object sets the user's locale, so that one
    // category is kept; LC_ALL would override it, and then the engine waits.
    std::unique_ptr<MpvDevice> device;
    const char* all = std::getenv("LC_ALL");
    if (EngineOutputWanted() && (!all || !*all)) {
        setenv("LC_NUMERIC", "C", 1);
        device = std::make_unique<MpvDevice>();
        if (argc == 2 && HasMediaExtension(argv[1]))
            device->Preload(argv[1]);
    }
    Application app(argc, argv);
    return app.Run(std::move(device));
}
