#pragma once

#include <string>
#include <string_view>

// Embedded cover art as a file the desktop's media controls can show:
// written once under CacheFolder() (program_folder.h), named after its
// content, so the same picture in every track of an album is one file and a
// second open writes nothing. Returns the file's path, or empty when there
// are no bytes or the file cannot be written (logged).
std::string KeepCoverArt(std::string_view picture);
