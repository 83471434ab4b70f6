#pragma once

// What every list format must keep, whatever the bytes: every entry taken is
// one whole absolute path that the player's own list file stores, and that
// file read back gives the same list.
#include "fuzz_support.h"
#include "playlist/list_file.h"

inline void CheckListFile(const unsigned char* data, std::size_t size, const char* name)
{
    const std::string path = ScratchFolder() + name;
    const std::string copy = ScratchFolder() + "copy.hen";
    WriteScratchFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    PlayList list;
    ListTally tally;
    const int taken = ReadListFile(path, list, tally);
    FUZZ_CHECK(taken == list.Count() && taken == tally.Taken());
    for (const std::string& entry : list.Entries())
        FUZZ_CHECK(!entry.empty() && entry.front() == '/' && entry.size() <= kMaxListLineBytes
                   && entry.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    (void)DescribeTally(tally);

    FUZZ_CHECK(WriteListFile(copy, list));
    PlayList again;
    FUZZ_CHECK(ReadListFile(copy, again) == taken);
    FUZZ_CHECK(again.Entries() == list.Entries());
}
