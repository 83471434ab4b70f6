// The ID3v1 tag at a file's end and the first MPEG audio header at its start.
#include "fuzz_support.h"
#include "platform/text_decode.h"
#include "playlist/media_tags.h"

#include <algorithm>

// Takes the whole input as bytes and checks three parsers against it: the ID3v1 tag reader, the
// MPEG audio header search, and the tag field trimmer.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const Id3v1 tag = ParseId3v1(bytes);
    // A tag that was not found leaves title and artist empty; whatever is found must come out as
    // valid UTF-8.
    FUZZ_CHECK(tag.found || (tag.title.empty() && tag.artist.empty()));
    FUZZ_CHECK(IsValidUtf8(tag.title) && IsValidUtf8(tag.artist));

    const MpegAudioInfo header = FindMpegAudioHeader(bytes);
    // The only sample rates accepted, in kHz; 0 is the value a header search that found nothing
    // reports.
    static constexpr int kRates[] = {0, 8, 11, 12, 16, 22, 24, 32, 44, 48};
    FUZZ_CHECK(header.bitrateKbps >= 0 && header.bitrateKbps <= 448);
    FUZZ_CHECK(std::find(std::begin(kRates), std::end(kRates), header.sampleRateKhz)
               != std::end(kRates));
    FUZZ_CHECK(header.found || (header.bitrateKbps == 0 && header.sampleRateKhz == 0));

    // The first 30 bytes, or fewer for a short input, trimmed: a 10-byte input gives at most 10
    // bytes, and no NUL may remain.
    const std::string field = TrimTagField(bytes.substr(0, 30));
    FUZZ_CHECK(field.size() <= std::min<std::size_t>(bytes.size(), 30));
    FUZZ_CHECK(field.find('\0') == std::string::npos);
    return 0;
}
