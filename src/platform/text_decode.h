#pragma once

#include <string>
#include <string_view>

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Text from media tags and index title files. Valid UTF-8 comes back as it
// is; anything else is taken as Windows-31J (Shift JIS), because such files
// come from Japanese Windows systems. Bytes that are not valid Windows-31J
// either become U+FFFD. The result is always valid UTF-8.
std::string DecodeText(std::string_view bytes);

// bytes read as Windows-31J whatever they are, bytes that are not valid
// Windows-31J becoming U+FFFD. The result is always valid UTF-8.
std::string DecodeWindows31J(std::string_view bytes);
