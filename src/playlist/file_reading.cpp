/*
 * Reads what opening a file needs beyond the engine, and stops after inspection when the file is
 * unreadable.
 */
#include "playlist/file_reading.h"

#include "playlist/cover_art.h"

FileReading ReadOpenedFile(const std::string& path, const std::string& extension)
{
    FileReading reading;
    reading.inspected = InspectMediaFile(path, extension);
    if (!reading.inspected.readable)
        return reading;
    reading.tags = ReadFileTags(path, reading.inspected.isMp3);
    // KeepCoverArt must take the picture's bytes before the next line clears them.
    reading.coverArtPath = KeepCoverArt(reading.tags.coverArt);
    reading.tags.coverArt = std::string(); // its memory goes now
    return reading;
}
