#pragma once

#include "playlist/list_tally.h"
#include "playlist/play_list.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// What one item of a list file names, by the rules every list format
// shares. A name is a local path, absolute or taken from the list file's own
// folder (as lists from other players expect), or a URL, of which only file
// URIs name local files. A relative name that climbs with ".." is resolved by
// the file system, so it names the file the system would open when the
// folder is reached through a link. Network names, URLs of other kinds and
// drive-letter paths of another system name nothing here. entry is set when
// the fate is ItemFate::kTaken.

// No path is longer than this: a longer name names no file and is skipped.
constexpr std::size_t kMaxListLineBytes = 4096;
// The most entries one list file gives; the writer keeps within it too.
constexpr int kMaxListEntries = 1 << 20;

// A line of an .m3u or .hen: "#" starts a comment; a NUL ends the name.
ItemFate EntryOfLine(std::string_view line, const std::filesystem::path& folder,
                     std::string& entry);

// A name as it stands after "FileN=" in a .pls: no comments there.
ItemFate EntryOfName(std::string_view name, const std::filesystem::path& folder,
                     std::string& entry);

// The location of an XSPF track: a URI reference, percent-encoded even when
// it is relative.
ItemFate EntryOfLocation(std::string_view location, const std::filesystem::path& folder,
                         std::string& entry);

// Gathers the entries of one list file into a play list at positions 0, 1,
// 2, ... in file order, noting every item's fate; past kMaxListEntries items
// are only counted.
class ListEntries {
public:
    ListEntries(PlayList& list, ListTally& tally) : list_(list), tally_(tally) {}

    // Whether the list has all the entries one file gives: the items that
    // follow need not be looked at, only counted (CountBeyond).
    bool Full() const { return tally_.Taken() == kMaxListEntries; }
    void Add(ItemFate fate, std::string_view entry);
    void CountBeyond() { ++tally_.beyondLimit; }

private:
    PlayList& list_;
    ListTally& tally_;
};
