#pragma once

#include "playlist/list_entry.h"

#include <filesystem>
#include <string_view>

// A ".pls" play list, as Winamp and many players after it write one:
//   [playlist]
//   File1=/music/a.mp3
//   Title1=A
//   NumberOfEntries=1
// Every "FileN=" key is an entry, taken in the order of N whatever the order
// of the lines (numbers left out are passed over; entries of the same N keep
// the file's order); every other line is no entry. The text is UTF-8 when it
// decodes as such, else Latin-1.
void ReadPls(std::string_view text, const std::filesystem::path& folder, ListEntries& entries);
