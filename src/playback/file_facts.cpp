#include "playback/file_facts.h"

#include "playlist/media_types.h"

#include <algorithm>

void SetRateDigits(OpenMedia& m, int kbps, int khz)
{
    kbps = std::clamp(kbps, 0, 999);
    khz = std::clamp(khz, 0, 99);
    m.bitrateHundreds = kbps / 100;
    m.bitrateTens = kbps / 10 % 10;
    m.bitrateUnits = kbps % 10;
    m.sampleRateTens = khz / 10;
    m.sampleRateUnits = khz % 10;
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
    if (!facts.readable)
        return false;
    m.fileSize = facts.fileSize;
    if (facts.isMp3) {
        m.isMp3 = true;
        if (facts.header.found)
            SetRateDigits(m, facts.header.bitrateKbps, facts.header.sampleRateKhz);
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
        SetRateDigits(m, tags.bitrateKbps, tags.sampleRateHz / 1000);
    }
    return tags.found || facts.tag.found;
}
