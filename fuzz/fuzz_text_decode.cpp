// Text of media tags and caption files: whatever the bytes, the result is
// valid UTF-8, and valid UTF-8 comes back unchanged.
#include "fuzz_support.h"
#include "platform/text_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = DecodeText(bytes);
    FUZZ_CHECK(IsValidUtf8(text));
    if (IsValidUtf8(bytes))
        FUZZ_CHECK(text == bytes);
    return 0;
}
