#pragma once

#include "playlist/list_entry.h"
#include "playlist/list_tally.h"
#include "playlist/play_list.h"

#include <cstddef>
#include <string>

// Play list files. The player's own (".hen", ".m3u") hold one path per line,
// each line ended by CR LF; the player writes absolute paths and nothing
// else. The lists other players write are read too: ".m3u" and ".m3u8" with
// comments, relative names and file URIs, ".pls" and ".xspf".

// What a list file may hold: bigger files are not play lists, and reading
// them whole could exhaust memory. The writer keeps within this and within
// kMaxListEntries and kMaxListLineBytes (list_entry.h).
constexpr std::size_t kMaxListFileBytes = std::size_t{64} << 20;

// Reads the list file at path and inserts every entry that names a local
// file into list at positions 0, 1, 2, ... in the file's order (no sorting).
// The extension decides the format: ".pls" and ".xspf" are read as such,
// every other name as lines (".hen", ".m3u", ".m3u8"). What each item names
// is decided as list_entry.h says; lines may end in CR LF, LF or CR, and a
// UTF-8 byte order mark before the first is passed over. Items longer than
// kMaxListLineBytes are skipped with a warning, and a file that gives nothing
// to play says so, with what it held (tally), on standard error. Returns
// the number of entries taken; 0 when the file cannot be read or is larger
// than kMaxListFileBytes.
int ReadListFile(const std::string& path, PlayList& list, ListTally& tally);
int ReadListFile(const std::string& path, PlayList& list);

// Writes every entry of list in order, each followed by CR LF, replacing the
// file in one piece. An entry holding a line break cannot be stored as a
// line: it is left out, as are entries longer than kMaxListLineBytes and
// entries beyond what ReadListFile takes back;
// each is logged. An empty list gives an empty file. False on failure.
bool WriteListFile(const std::string& path, const PlayList& list);

// True when the extension of path is one of a list file, ignoring case:
// ".hen", ".m3u", ".m3u8", ".pls" or ".xspf".
bool IsListFileName(const std::string& path);

// True when path names a list the player writes and reads as lines, ignoring
// case: ".hen", ".m3u" or ".m3u8".
bool IsLinesListFileName(const std::string& path);
