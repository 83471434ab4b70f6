#pragma once

#include "player_state.h"
#include "playlist/file_reading.h"

#include <array>

// What a file being opened says of itself, read before the device plays it:
// of itself. Its size; the title, artist, album, track number and cover art
// of its tags (any kind but ID3v1 first, ID3v1 where it is the only one);
// the rates the LCD shows: an MP3's from its first frame after any ID3v2
// tag (a VBR file's average), another audio format's from its stream.
// Returns whether a tag was found, for the second title line.
bool TakeFileFacts(PlayerState& state);
// The same from the file read already (ReadOpenedFile), on another thread
// while the engine loaded it.
bool TakeFileFacts(PlayerState& state, const FileReading& reading);

// The rates as the LCD shows them in three kbit/s and two kHz digits. A rate
// that does not fit is kept at the highest the digits show (999, 99): "this
// much or more".
void SetRates(OpenMedia& media, int kbps, int khz);

// The LCD's digits of the rates: kbit/s hundreds, tens, units, then kHz tens
// and units.
std::array<int, 5> RateDigits(const OpenMedia& media);
