#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Appends every command and its reply to the file named by QUENBY_MCI_LOG:
// the command as sent, a TAB, the reply as returned, LF; control characters
// in either are escaped (see Printable), so each record is one line. The variable
// is read once, when the trace is made; without it nothing is written.
class MciTrace {
public:
    MciTrace();
    ~MciTrace();
    MciTrace(const MciTrace&) = delete;
    MciTrace& operator=(const MciTrace&) = delete;

    void Record(std::string_view command, std::string_view reply);

private:
    std::FILE* file_ = nullptr;
};
