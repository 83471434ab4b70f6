// Play list files: every entry taken is one whole absolute path, and a list
// written and read back is the same list.
#include "fuzz_support.h"
#include "playlist/list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string path = ScratchFolder() + "list.m3u";
    const std::string copy = ScratchFolder() + "copy.hen";
    WriteScratchFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    PlayList list;
    const int taken = ReadListFile(path, list);
    FUZZ_CHECK(taken == list.Count());
    for (const std::string& entry : list.Entries())
        FUZZ_CHECK(!entry.empty() && entry.front() == '/'
                   && entry.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);

    FUZZ_CHECK(WriteListFile(copy, list));
    PlayList again;
    FUZZ_CHECK(ReadListFile(copy, again) == taken);
    FUZZ_CHECK(again.Entries() == list.Entries());
    return 0;
}
