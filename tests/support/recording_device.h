#pragma once

// A media device that records its commands, with the state, play list and
// host that opening and stepping through entries work on, and a folder of
// its own for the media files a test makes. Host is the OpenHost the test
// wants to see noted among the commands; it is built on the port.
#include "playback/media_device.h"
#include "player_state.h"
#include "playlist/play_list.h"
#include "support/quiet_host.h"
#include "support/recording_port.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

template <typename Host = QuietHost>
struct RecordingDevice : ::testing::Test {
    QTemporaryDir dir;
    PlayerState state;
    RecordingPort port;
    MediaDevice device{state, port};
    Host host{&port};
    PlayList& list = state.list.entries;

    std::string Path(const std::string& relative) const
    {
        return dir.path().toStdString() + "/" + relative;
    }
    // A file of these bytes at relative, its folders made as needed.
    std::string MakeFile(const std::string& relative, const std::string& bytes = "x")
    {
        const std::string path = Path(relative);
        QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};
