#pragma once

#include <string>

// The tags a media file carries other than ID3v1 (ID3v2 in any of its text
// encodings, APE, Vorbis comments, MP4 and the other formats TagLib knows),
// its embedded cover art and its audio stream's rates. Read by TagLib when
// the file is opened; ID3v1 stays with InspectMediaFile (media_tags.h),
// which reads it the way the title line shows it.
struct FileTags {
    bool found = false; // a title or an artist in one of these tags
    std::string title;  // UTF-8
    std::string artist;
    std::string album;
    int trackNumber = 0;  // 0 when not given
    std::string coverArt; // the picture's bytes (the front cover first), empty without one
    int bitrateKbps = 0;  // the audio's average rate, 0 when unknown
    int sampleRateHz = 0;
};

// Reads path. mpeg: the file is MP3 by its extension, whatever TagLib would
// take it for by its name (".rmp"). Text in a tag field meant as Latin-1 is
// read the way ID3v1 is: UTF-8 kept, anything else as Shift JIS, since
// Japanese tag writers put Shift JIS there. A file TagLib cannot read gives
// nothing.
FileTags ReadFileTags(const std::string& path, bool mpeg);
