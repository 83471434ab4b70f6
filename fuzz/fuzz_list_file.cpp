// Play list files of lines (.hen, .m3u, .m3u8): every entry taken is one
// whole absolute path, and a list written and read back is the same list.
#include "list_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    CheckListFile(data, size, "list.m3u");
    return 0;
}
