#pragma once

#include <cstddef>
#include <string_view>

// The line-end rule of the player's text files (list files, index points,
// caption titles): a line ends at CR LF, LF or CR, and a final line end does
// not start another, empty line.

// The bytes up to the last line end within the first cap bytes when there
// are more than cap: a line cut by the cap is no line of the file.
inline std::string_view WholeLinesWithin(std::string_view bytes, std::size_t cap)
{
    if (bytes.size() <= cap)
        return bytes;
    bytes = bytes.substr(0, cap);
    const std::size_t end = bytes.find_last_of("\r\n");
    return end == std::string_view::npos ? std::string_view() : bytes.substr(0, end + 1);
}

// Calls take(line) for every line of text, without its line end.
template <typename Take>
void ForEachLine(std::string_view text, Take take)
{
    while (!text.empty()) {
        // A plain scan: find_first_of searches its set once per byte.
        std::size_t end = 0;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const std::string_view line = text.substr(0, end);
        if (end == text.size()) {
            text = {};
        } else {
            std::size_t next = end + 1;
            if (text[end] == '\r' && next < text.size() && text[next] == '\n')
                ++next;
            text.remove_prefix(next);
        }
        take(line);
    }
}
