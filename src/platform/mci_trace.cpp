#include "platform/mci_trace.h"

#include "platform/printable.h"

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
    // One line per command whatever the names in it hold: control
    // characters (a line break in a file name, say) are escaped.
    std::string line = Printable(command);
    line.append(1, '\t').append(Printable(reply)).append(1, '\n');
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed per line so that the trace survives a crash of the player.
    std::fflush(file_);
}
