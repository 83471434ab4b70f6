// The settings file and its template. Whatever the two hold, reading and
// writing ends, and what was written reads and writes to the same bytes.
// Input: one flag byte (bit 0: a template beside the program), two bytes of
// template length, the template, then the settings file.
//
// The texts are read and written in memory: the file handling around them
// (ReadRegularFile, ReplaceFile) takes nothing from the input that matters,
// and a run through the file system cost more than the parser itself.
#include "app/settings.h"
#include "fuzz_support.h"

#include <algorithm>

namespace {
std::string ReadAndWrite(std::string_view settingsText, std::string_view templateText)
{
    PlayerState state;
    ReadSettingsText(settingsText, state, 1280, 1024);
    return SettingsText(state, templateText);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const bool withTemplate = (data[0] & 1) != 0;
    const std::size_t templateSize = std::min<std::size_t>(data[1] | data[2] << 8, size - 3);
    const auto* rest = reinterpret_cast<const char*>(data + 3);
    // Without one beside the program, the built-in template is used.
    const std::string_view templateText =
        withTemplate ? std::string_view(rest, templateSize) : std::string_view();
    const std::string_view settingsText(rest + templateSize, size - 3 - templateSize);

    const std::string saved = ReadAndWrite(settingsText, templateText);
    FUZZ_CHECK(!saved.empty());
    FUZZ_CHECK(ReadAndWrite(saved, templateText) == saved);
    return 0;
}
