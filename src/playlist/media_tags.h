#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the player reads from a media file itself when it opens it: the
// ID3v1 title and artist and, for MP3 files, the first MPEG audio header
// after any ID3v2 tag. Tags of other kinds are read by ReadFileTags
// (file_tags.h).

// Trims a fixed-width tag field. Its last byte is taken as the padding
// character; scanning back from the byte before it, the first byte that is
// neither padding nor a line feed ends the content, and the result runs
// through the byte after that one (so space padding leaves one space). A
// field of padding only gives its first byte. The result stops at the first
// NUL, as it is shown as plain text.
std::string TrimTagField(std::string_view field);

struct Id3v1 {
    bool found = false;
    std::string title;  // UTF-8
    std::string artist; // UTF-8
};

// Parses the last 128 bytes of a file (given more, the last 128 of them are
// used). Found when they begin with "TAG". Title and artist are trimmed and
// decoded: UTF-8 is kept, anything else is read as Shift JIS.
Id3v1 ParseId3v1(std::string_view last128);

struct MpegAudioInfo {
    bool found = false;
    int bitrateKbps = 0;   // 0 for a free, bad or reserved combination
    int sampleRateKhz = 0; // whole kHz, 0 for the reserved index
    int sampleRateHz = 0;
    int samplesPerFrame = 0; // 0 for the reserved layer
    std::size_t offset = 0;  // where the header begins in the data searched
};

// Looks for the first frame sync (0xFF, then a byte with its four high bits
// set) in the first 1024 bytes of data and decodes the header there. A sync
// whose third header byte lies beyond the data does not count.
MpegAudioInfo FindMpegAudioHeader(std::string_view first1024);

// The length of the ID3v2 tags at the start of a file (header, body and
// footer, one tag after another), from the bytes there; 0 without one.
long long Id3v2Length(std::string_view head);

// The average bit rate a VBR file's first frame announces in its Xing or
// VBRI header, in kbit/s rounded; 0 without one (a constant bit rate file's
// "Info" header included: its frame headers say it). frame holds the data
// from the frame's header on; audioBytes is the length of the audio, used
// when the header does not give it.
int VbrAverageKbps(std::string_view frame, const MpegAudioInfo& header, long long audioBytes);

struct MediaFileFacts {
    bool readable = false;
    long long fileSize = 0;
    Id3v1 tag;
    bool isMp3 = false;
    MpegAudioInfo header;
};

// Opens path read-only and gathers the facts above: size, the ID3v1 tag
// when the file holds at least 128 bytes, and, when extension is ".mp3" or
// ".rmp" (any case), the MPEG header from the first 1024 bytes after any
// ID3v2 tag, its bit rate the average of a VBR file. A file that cannot be
// opened gives readable = false and nothing else.
MediaFileFacts InspectMediaFile(const std::string& path, const std::string& extension);
