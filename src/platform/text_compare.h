#pragma once

#include <string_view>

// Case-insensitive comparison of paths, names and extensions. Only ASCII
// letters fold; other bytes (UTF-8 sequences included) compare as unsigned
// bytes, so the order is stable and the same on every locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Negative, zero or positive like strcmp, on the folded bytes.
int CompareIgnoreCase(std::string_view a, std::string_view b);
