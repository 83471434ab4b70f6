#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Embedded cover art as a file the desktop's media controls can show:
// written once under CacheFolder() (program_folder.h), named after its
// content, so the same picture in every track of an album is one file and a
// second open writes nothing. Returns the file's path, or empty when there
// are no bytes or the file cannot be written (logged). Only files of its own
// are written: whatever stands at the name (a link, say) is replaced, never
// written through. A picture over kCoverArtBytes is not kept (logged); the
// cache keeps at most kCoverArtKept pictures and kCoverArtCacheBytes, those
// written longest ago going first. Reads and writes files: not for the bar's
// thread (see ReadOpenedFile).
std::string KeepCoverArt(std::string_view picture);

inline constexpr std::size_t kCoverArtBytes = 16u << 20;
inline constexpr std::size_t kCoverArtKept = 200;
inline constexpr std::size_t kCoverArtCacheBytes = 128u << 20;
