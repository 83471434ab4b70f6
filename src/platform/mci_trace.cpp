#include "platform/mci_trace.h"

#include <cstdlib>

MciTrace::MciTrace()
{
    const char* path = std::getenv("QUENBY_MCI_LOG");
    if (path && *path)
        file_ = std::fopen(path, "a");
}

MciTrace::~MciTrace()
{
    if (file_)
        std::fclose(file_);
}

void MciTrace::Record(std::string_view command, std::string_view reply)
{
    if (!file_)
        return;
    std::string line;
    line.reserve(command.size() + reply.size() + 2);
    line.append(command).append(1, '\t').append(reply).append(1, '\n');
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed per line so that the trace survives a crash of the player.
    std::fflush(file_);
}
