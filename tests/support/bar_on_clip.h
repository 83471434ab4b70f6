#pragma once

// A control bar started on a 3 s clip of 320 x 240 that the recording device
// answers for, the ticks driven by the test, every timer tick a main tick,
// full screen set to size mode 5 (the whole screen).
#include "app/main_window.h"
#include "platform/desktop_window.h"
#include "support/player_home.h"

#include <QSize>
#include <QTimer>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

struct BarOnClip : PlayerHome {
    std::unique_ptr<MainWindow> window;
    QSize screen = DesktopWindow::ScreenSize();

    void SetUp() override
    {
        PlayerHome::SetUp();
        port.replies["where movie destination"] = "0 0 320 240";
        port.replies["status movie length"] = "3000";
        port.replies["status movie position"] = "1200";
        // The clip is there, as the command line wants it; the recording
        // device answers for what it holds.
        const std::string clip = HomeFile("clip.mpg");
        std::ofstream(clip) << "media";
        window = std::make_unique<MainWindow>(state, port, keys, waveOut,
                                              std::vector<std::string>{"quenby", clip});
        window->Tick().Timer()->stop(); // the test drives the ticks
        window->InitDialog();
        window->Tick().OnTimer();   // start-up: the clip opens and plays
        state.tick.tickDivider = 0; // every timer tick is a main tick
        state.settings.fullScreenSizeMode = 5;
    }
    void TearDown() override
    {
        window.reset();
        PlayerHome::TearDown();
    }
};
