#pragma once

// The control bar's mouse on a fresh state, a recording device and a program
// folder that does not exist (nothing it saves lands anywhere). Take() runs
// what the tick runs first: the device work the presses asked for.
#include "controls/bar_mouse.h"
#include "platform/wave_out.h"
#include "playback/mouse_requests.h"
#include "support/recording_port.h"

#include <string>

struct MouseRig {
    PlayerState s;
    RecordingPort port;
    MediaDevice device{s, port};
    IndexStore index;
    WaveOut waveOut;
    std::string folder = "/nonexistent/";
    BarMouse mouse{s, index};

    void Take() { TakeMouseRequests(s, device, index, waveOut, folder); }
};
