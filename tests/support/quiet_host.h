#pragma once

// An OpenHost that asks nothing of windows and notes the layout and focus
// calls into the device's command list, so their order shows among the
// commands.
#include "playback/open_entry.h"
#include "support/recording_port.h"

struct QuietHost : OpenHost {
    RecordingPort* port = nullptr;
    unsigned long long handle = 0;
    explicit QuietHost(RecordingPort* p = nullptr) : port(p) {}
    void Note(const char* what)
    {
        if (port)
            port->commands.push_back(std::string("host: ") + what);
    }
    unsigned long long VideoWindowHandle(bool) override { return handle; }
    void LayoutVideo() override { Note("layout"); }
    void RenderTitleText(const std::string&, const std::string&) override {}
    void SetBarTopMost(bool) override {}
    void FocusControlTarget() override { Note("focus"); }
};
