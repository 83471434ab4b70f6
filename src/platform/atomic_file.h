#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Replaces the file at path with bytes. The bytes go to a temporary file in
// the same folder, which is flushed to disk and renamed over path, so a
// reader sees either the old file or the whole new one. On any failure the
// temporary file is removed, the old file is left as it was and the result
// is false, with errno telling why. An existing file keeps its permission
// bits.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// Reads at most limit bytes of the file at path into out (replacing its
// content). False when the file cannot be opened or read; out is then empty.
bool ReadWholeFile(const std::string& path, std::string& out, std::size_t limit);
