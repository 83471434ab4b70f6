#pragma once

#include <string>
#include <string_view>

// text with its control characters written as escapes ("\n", "\r", "\t",
// "\x1b"; a backslash doubled), so that a name holding a line break stays
// on one line of a trace or a log.
std::string Printable(std::string_view text);
