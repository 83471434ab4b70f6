#pragma once

// The ground a control bar under test stands on: a program folder of its own
// (QUENBY_HOME), a recording media device, key state and volume. The working
// folder is restored afterwards, for the tests that start the player from a
// folder of their own.
#include "platform/key_state.h"
#include "platform/wave_out.h"
#include "player_state.h"
#include "support/recording_port.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

struct PlayerHome : ::testing::Test {
    QTemporaryDir home;
    QString savedCwd = QDir::currentPath();
    PlayerState state;
    RecordingPort port;
    KeyState keys;
    WaveOut waveOut;

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        setenv("QUENBY_HOME", home.path().toLocal8Bit().constData(), 1);
    }
    // A test that holds a window ends it before calling this.
    void TearDown() override
    {
        unsetenv("QUENBY_HOME");
        QDir::setCurrent(savedCwd);
    }

    std::string HomeFile(const char* name) const
    {
        return (home.path() + "/" + name).toStdString();
    }
};
