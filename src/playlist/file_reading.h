#pragma once

#include "playlist/file_tags.h"
#include "playlist/media_tags.h"

#include <string>

// What opening a file reads from it besides what the engine reads: its
// size, ID3v1 tag and MPEG header (InspectMediaFile), its other tags
// (ReadFileTags) and its cover art, kept as a file (KeepCoverArt). Made
// whole on any thread: a file with a huge tag takes long, and only its
// caller waits.
struct FileReading {
    MediaFileFacts inspected;
    FileTags tags;            // without the picture's bytes
    std::string coverArtPath; // empty without one
};
FileReading ReadOpenedFile(const std::string& path, const std::string& extension);
