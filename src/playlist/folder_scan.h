#pragma once

#include "playlist/play_list.h"

#include <array>
#include <deque>
#include <string>
#include <string_view>

// The extensions taken as media files, dot included, compared ignoring case:
// by the folder scan, the drop, the open dialog's filter and the desktop
// entry. The formats the player always knew come first, then those people
// keep their films and music in today.
inline constexpr std::array<std::string_view, 32> MediaExtensions = {
    ".mpg", ".avi", ".mov", ".mp3",  ".rmp", ".dat",  ".asf",  ".wav", ".mpeg", ".ra",  ".wma",
    ".mp4", ".m4v", ".mkv", ".webm", ".ogv", ".ts",   ".m2ts", ".mts", ".flv",  ".wmv", ".3gp",
    ".mp2", ".m4a", ".aac", ".ogg",  ".oga", ".opus", ".flac", ".mka", ".ac3",  ".vob"};

// Folders still to be scanned, full paths, oldest first.
using ScanQueue = std::deque<std::string>;

// True when the extension of path (from the last dot of its file name) is
// one of MediaExtensions.
bool HasMediaExtension(const std::string& path);

// Adds every media file of the tree at path to list in sorted order, walking
// it breadth-first; each folder is read once, even when symbolic links lead
// to it again, and folders that cannot be read are passed over. When the
// walk finds nothing at all (path is a file, an empty folder or nothing),
// path itself is sorted-added if it has a media extension. Returns the
// number of entries added.
int ScanItem(const std::string& path, PlayList& list);

// The media files of the tree at path in the order the same walk finds them:
// breadth-first, each folder's entries in the order the system gives, not
// sorted. A path that holds nothing to walk stands for itself when it has a
// media extension.
std::vector<std::string> FindMediaFiles(const std::string& path);
