#include "playlist/pls_file.h"

#include "platform/text_compare.h"
#include "platform/text_decode.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {
std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The N of a "FileN" key, any case; false for any other key.
bool FileNumberOf(std::string_view key, std::uint64_t& number)
{
    if (key.size() < 5 || !EqualsIgnoreCase(key.substr(0, 4), "file"))
        return false;
    // Beyond any count a list holds, numbers only need to keep their order;
    // the digits past this many are compared as equal.
    constexpr std::uint64_t kCeiling = std::uint64_t{1} << 60;
    number = 0;
    for (const char c : key.substr(4)) {
        if (c < '0' || c > '9')
            return false;
        number = std::min(number * 10 + static_cast<std::uint64_t>(c - '0'), kCeiling);
    }
    return true;
}
} // namespace

void ReadPls(std::string_view text, const std::filesystem::path& folder, ListEntries& entries)
{
    std::string decoded;
    if (!IsValidUtf8(text)) {
        decoded = Latin1ToUtf8(text);
        text = decoded;
    }
    // The entries by number. A list gives at most kMaxListEntries, so no
    // more are kept for the sort; those after them in the file are only
    // counted.
    std::vector<std::pair<std::uint64_t, std::string_view>> numbered;
    ForEachLine(text, [&](std::string_view line) {
        const std::size_t equals = line.find('=');
        std::uint64_t number = 0;
        if (equals == std::string_view::npos
            || !FileNumberOf(Trimmed(line.substr(0, equals)), number))
            return;
        if (numbered.size() == static_cast<std::size_t>(kMaxListEntries)) {
            entries.CountBeyond();
            return;
        }
        // "File2 = /m/a.mpg": the blanks around "=" belong to neither side.
        numbered.emplace_back(number, Trimmed(line.substr(equals + 1)));
    });
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& item : numbered) {
        std::string entry;
        const ItemFate fate = EntryOfName(item.second, folder, entry);
        entries.Add(fate, entry);
    }
}
