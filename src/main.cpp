#include "app/application.h"
#include "platform/render_path.h"

int main(int argc, char** argv)
{
    // Where the media device renders frames with OpenGL, it does so in a
    // context of its own that the picture windows' OpenGL widgets draw from.
    if (OpenGlPictureWanted())
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Application app(argc, argv);
    return app.Run();
}
