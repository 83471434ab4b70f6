#pragma once

#include "platform/mci_port.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A media device that records every command and answers from a table.
struct RecordingPort : MciPort {
    std::vector<std::string> commands;
    std::vector<std::size_t> capacities; // reply room given with each
    // Fixed answers by command. A file opened on it is there: asked for its
    // mode, the device answers as after a good open.
    std::map<std::string, std::string> replies{{"status movie mode", "stopped"}};
    std::map<std::string, std::vector<std::string>> queued; // answered once each, in order
    std::string notice; // what the next open tells the user, once

    std::string send(std::string_view command, std::size_t replyCapacity) override
    {
        std::string cmd(command);
        commands.push_back(cmd);
        capacities.push_back(replyCapacity);
        auto q = queued.find(cmd);
        if (q != queued.end() && !q->second.empty()) {
            std::string reply = q->second.front();
            q->second.erase(q->second.begin());
            return FitReply(reply, replyCapacity);
        }
        auto r = replies.find(cmd);
        return r == replies.end() ? std::string() : FitReply(r->second, replyCapacity);
    }
    std::string TakeNotice() override { return std::exchange(notice, {}); }
};
