// Caption title files: the time table stays in bounds and in order, and
// every line is valid UTF-8 (255 bytes of the file at most, 3 bytes of
// UTF-8 for each). The first four bytes give the media length.
#include "fuzz_support.h"
#include "platform/text_decode.h"
#include "playlist/index_files.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    int lengthMs = 0;
    if (size >= sizeof lengthMs) {
        std::memcpy(&lengthMs, data, sizeof lengthMs);
        data += sizeof lengthMs;
        size -= sizeof lengthMs;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static std::array<int, kTitleSlots> times;
    std::vector<std::string> lines;
    const int count = ParseIndexTitles(bytes, lengthMs, times, lines);

    FUZZ_CHECK(count >= 1 && count <= kTitleSlots - 1);
    FUZZ_CHECK(static_cast<std::size_t>(count) == lines.size());
    FUZZ_CHECK(times[0] == 0 && times[count] == lengthMs);
    for (int k = 1; k < count; ++k)
        FUZZ_CHECK(times[k] > 0 && (k == 1 || times[k - 1] <= times[k]));
    for (int k = count + 1; k < kTitleSlots; ++k)
        FUZZ_CHECK(times[k] == -1);
    for (const std::string& line : lines)
        FUZZ_CHECK(IsValidUtf8(line) && line.size() <= 3 * 255);
    return 0;
}
