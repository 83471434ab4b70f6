#include "app/application.h"
#include "app/command_line.h"
#include "platform/display_check.h"
#include "platform/render_path.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (const int code = AnswerInfoRequest(argc, argv, stdout); code >= 0)
        return code;
    if (const std::string reason = MissingDisplayReason(); !reason.empty()) {
        std::fprintf(stderr, "quenby: %s (start it in a desktop session, or under xvfb-run)\n",
                     reason.c_str());
        return 1;
    }
    // Where the media device renders frames with OpenGL, it does so in a
    // context of its own that the picture windows' OpenGL widgets draw from.
    if (OpenGlPictureWanted())
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Application app(argc, argv);
    return app.Run();
}
