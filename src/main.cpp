#include "app/application.h"

int main(int argc, char** argv)
{
    // The media device renders frames in a context of its own that the
    // picture windows' OpenGL widgets draw from.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Application app(argc, argv);
    return app.Run();
}
