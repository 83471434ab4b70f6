#pragma once

// The real device, with every command but the status queries noted: what a
// suite on the X server checks against the trace a user would see.
#include "platform/mci_port.h"
#include "platform/mpv_device.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct NotingPort : MciPort {
    MpvDevice device;
    std::vector<std::string> commands;
    std::string send(std::string_view command, std::size_t capacity) override
    {
        if (command.rfind("status ", 0) != 0)
            commands.emplace_back(command);
        return device.send(command, capacity);
    }
    // Opens load while the tick goes on, as in the player.
    void BeginOpen(std::string_view name) override { device.BeginOpen(name); }
    bool OpenReady() override { return device.OpenReady(); }
    void AbandonOpen() override { device.AbandonOpen(); }
    // The commands noted since the last call.
    std::vector<std::string> Take() { return std::exchange(commands, {}); }
};
