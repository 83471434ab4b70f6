// Index point files: what is read and written back reads the same again,
// byte for byte in every header line, time and text.
#include "fuzz_support.h"
#include "playlist/index_files.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IndexStore first;
    ParseIndexPoints(bytes, first);
    FUZZ_CHECK(first.pointTimes.size() == first.pointTexts.size());

    const std::string saved = SerializeIndexPoints(first);
    IndexStore again;
    ParseIndexPoints(saved, again);
    FUZZ_CHECK(again.headerLines == first.headerLines);
    FUZZ_CHECK(again.pointTimes == first.pointTimes);
    FUZZ_CHECK(again.pointTexts == first.pointTexts);
    FUZZ_CHECK(SerializeIndexPoints(again) == saved);
    return 0;
}
