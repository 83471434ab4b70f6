#include <QApplication>
#include <gtest/gtest.h>

// Every suite runs inside one application object, as the player does.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The media device's OpenGL frames are drawn by widgets' contexts.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
