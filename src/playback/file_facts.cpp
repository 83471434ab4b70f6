/*
 * Fills the open media's rates and tags from a reading of its file. TakeFileFacts clears the
 * album, track number, cover and audio-rate flag, then takes the size, an MP3 header's rates, and
 * the title and artist from the file's tags or else from the inspected tag. It returns whether
 * either tag was found.
 */
#include "playback/file_facts.h"

#include "playlist/media_types.h"

#include <algorithm>

void SetRates(OpenMedia& m, int kbps, int khz)
{
    m.bitrateKbps = std::clamp(kbps, 0, 999);
    m.sampleRateKhz = std::clamp(khz, 0, 99);
}

std::array<int, 5> RateDigits(const OpenMedia& m)
{
    const int kbps = std::clamp(m.bitrateKbps, 0, 999);
    const int khz = std::clamp(m.sampleRateKhz, 0, 99);
    // 256 kbps and 44 kHz give {2, 5, 6, 4, 4}.
    return {kbps / 100, kbps / 10 % 10, kbps % 10, khz / 10, khz % 10};
}

bool TakeFileFacts(PlayerState& s)
{
    return TakeFileFacts(s, ReadOpenedFile(s.media.currentPath, s.media.extensionText));
}

bool TakeFileFacts(PlayerState& s, const FileReading& reading)
{
    OpenMedia& m = s.media;
    m.audioRates = false;
    m.tagAlbum.clear();
    m.tagTrackNumber = 0;
    m.coverArtPath.clear();

    const MediaFileFacts& facts = reading.inspected;
    // An unreadable file leaves the title and artist as they were.
    if (!facts.readable)
        return false;
    m.fileSize = facts.fileSize;
    if (facts.isMp3) {
        m.isMp3 = true;
        if (facts.header.found)
            SetRates(m, facts.header.bitrateKbps, facts.header.sampleRateKhz);
    }

    const FileTags& tags = reading.tags;
    if (tags.found) {
        m.tagTitle = tags.title;
        m.tagArtist = tags.artist;
    } else if (facts.tag.found) {
        m.tagTitle = facts.tag.title;
        m.tagArtist = facts.tag.artist;
    }
    m.tagAlbum = tags.album;
    m.tagTrackNumber = tags.trackNumber;
    m.coverArtPath = reading.coverArtPath;

    if (!facts.isMp3 && IsAudioExtension(m.extensionText) && tags.sampleRateHz > 0) {
        m.audioRates = true;
        // The rate is given in hertz, so 44100 becomes 44 kHz.
        SetRates(m, tags.bitrateKbps, tags.sampleRateHz / 1000);
    }
    return tags.found || facts.tag.found;
}
