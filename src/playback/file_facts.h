#pragma once

#include "player_state.h"
#include "playlist/file_reading.h"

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

// The LCD's three kbit/s and two kHz digits for the rates. A rate that does
// not fit shows the highest the digits can (999, 99): "this much or more".
void SetRateDigits(OpenMedia& media, int kbps, int khz);
