#pragma once

// A control bar on the real device, on an X display of 1280 x 1024, with a
// program folder of its own; skipped where the engine does not draw by
// itself. The test makes the window.
#include "app/main_window.h"
#include "platform/key_state.h"
#include "platform/wave_out.h"
#include "player_state.h"
#include "support/noting_port.h"
#include "support/test_media.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

struct X11Bar : ::testing::Test {
    QTemporaryDir home;
    QString cwd = QDir::currentPath();
    PlayerState state;
    KeyState keys;
    WaveOut waveOut;
    std::unique_ptr<NotingPort> port;
    std::unique_ptr<MainWindow> window;
    QSize screen;

    void SetUp() override
    {
        ASSERT_FALSE(TestMedia().empty());
        setenv("QUENBY_HOME", home.path().toLocal8Bit().constData(), 1);
        screen = QGuiApplication::primaryScreen()->geometry().size();
        if (screen != QSize(1280, 1024))
            GTEST_SKIP() << "needs a 1280 x 1024 screen";
        port = std::make_unique<NotingPort>();
        if (!port->device.DrawsItself())
            GTEST_SKIP() << "the engine does not draw by itself on this display";
    }
    void TearDown() override
    {
        window.reset();
        port.reset();
        unsetenv("QUENBY_HOME");
        QDir::setCurrent(cwd);
    }
};
