/*
 * Compares strings byte by byte after folding only ASCII upper-case letters to lower case, giving
 * a locale-independent order in which a shorter prefix sorts first.
 */
#include "platform/text_compare.h"

#include <algorithm>

namespace {
unsigned char Fold(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass through unchanged, so multibyte characters compare by raw value.
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}
} // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

int CompareIgnoreCase(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Fold(a[i]);
        const unsigned char y = Fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}
