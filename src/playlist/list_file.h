#pragma once

#include "playlist/play_list.h"

#include <cstddef>
#include <string>

// Play list files (".hen", ".m3u"): one path per line, each line ended by
// CR LF; the player writes absolute paths and nothing else.

// What a list file may hold: bigger files are not lists the player wrote,
// and reading them whole could exhaust memory. The writer keeps within both.
constexpr std::size_t kMaxListFileBytes = std::size_t{64} << 20;
constexpr int kMaxListEntries = 1 << 20;
// No path is longer than this: a longer line names no file and is skipped.
constexpr std::size_t kMaxListLineBytes = 4096;

// Reads the file at path and inserts every line that names a local file
// into list at positions 0, 1, 2, ... in file order (no sorting). A relative
// line is taken from the list file's own folder, as lists from other players
// expect; one that climbs with ".." is resolved by the file system, so it
// names the file the system would open when the folder is reached through a
// link. Comments ("#"), network names, URLs and empty lines are skipped, and
// so, with a warning, are lines longer than kMaxListLineBytes. Lines may end
// in CR LF, LF or CR. Returns the number of lines taken; 0 when the file
// cannot be read or is larger than kMaxListFileBytes.
int ReadListFile(const std::string& path, PlayList& list);

// Writes every entry of list in order, each followed by CR LF, replacing the
// file in one piece. An entry holding a line break cannot be stored as a
// line: it is left out, as are entries longer than kMaxListLineBytes and
// entries beyond what ReadListFile takes back;
// each is logged. An empty list gives an empty file. False on failure.
bool WriteListFile(const std::string& path, const PlayList& list);

// True when the extension of path is ".hen" or ".m3u", ignoring case.
bool IsListFileName(const std::string& path);
