// The settings file and its template. Whatever the two files hold, loading
// and saving ends, and what was saved loads and saves to the same bytes.
// Input: one flag byte (bit 0: a template beside the program), two bytes of
// template length, the template, then the settings file.
#include "app/settings.h"
#include "fuzz_support.h"
#include "platform/key_state.h"

#include <algorithm>
#include <cstdio>

namespace {
std::string LoadAndSave(const std::string& folder)
{
    PlayerState state;
    KeyState keys;
    LoadSettings(state, keys, folder, 1280, 1024);
    FUZZ_CHECK(SaveSettings(state, keys, folder));
    return ReadScratchFile(folder + "QB01.CFG");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const bool withTemplate = (data[0] & 1) != 0;
    const std::size_t templateSize = std::min<std::size_t>(data[1] | data[2] << 8, size - 3);
    const auto* rest = reinterpret_cast<const char*>(data + 3);

    const std::string& folder = ScratchFolder();
    std::remove((folder + "QB01.sys").c_str());
    if (withTemplate)
        WriteScratchFile(folder + "QB01.sys", std::string_view(rest, templateSize));
    WriteScratchFile(folder + "QB01.CFG",
                     std::string_view(rest + templateSize, size - 3 - templateSize));

    const std::string saved = LoadAndSave(folder);
    FUZZ_CHECK(LoadAndSave(folder) == saved);
    return 0;
}
