#pragma once

#include "playlist/play_list.h"

#include <string>

// Play list files (".hen", ".m3u"): one absolute path per line, each line
// ended by CR LF; nothing else is written.

// Reads the file at path and inserts every line that is an absolute path
// into list at positions 0, 1, 2, ... in file order (no sorting). Other
// lines (comments, relative or network names, empty lines) are skipped.
// Lines may end in CR LF, LF or CR. Returns the number of lines taken; 0
// when the file cannot be read.
int ReadListFile(const std::string& path, PlayList& list);

// Writes every entry of list in order, each followed by CR LF, replacing the
// file in one piece. An empty list gives an empty file. False on failure.
bool WriteListFile(const std::string& path, const PlayList& list);

// True when the extension of path is ".hen" or ".m3u", ignoring case.
bool IsListFileName(const std::string& path);
