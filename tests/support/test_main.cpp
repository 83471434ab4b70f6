#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

// Every suite runs inside one application object, as the player does.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The media device's OpenGL frames are drawn by widgets' contexts.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Saves that fall back to the configuration folder land in one of the
    // run's own, never in the user's.
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    return RUN_ALL_TESTS();
}
