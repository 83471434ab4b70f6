#pragma once

#include <array>
#include <string>

// What reading a list file met, item by item: the lines of an .m3u or .hen,
// the FileN entries of a .pls, the tracks of an .xspf. Each item has one
// fate; a list that gives nothing to play is told with these counts.

enum class ListItemKind { kLine, kEntry, kTrack };

enum class ItemFate {
    kTaken,
    kBlank,
    kComment,
    kUrl,         // a URL or a network name ("//server/share")
    kWindowsPath, // "C:\..." or "file:///C:/...": a drive of another system
    kOverLong,    // longer than any path
    kBadName,     // a name that decodes to a NUL or a line break
    kNoLocation,  // a track that names no file at all
    kCount
};

struct ListTally {
    ListItemKind kind = ListItemKind::kLine;
    bool unreadable = false; // the file itself could not be read
    std::array<int, static_cast<int>(ItemFate::kCount)> fates{};
    int beyondLimit = 0; // items past the most entries one list gives

    void Note(ItemFate fate) { ++fates[static_cast<int>(fate)]; }
    int Of(ItemFate fate) const { return fates[static_cast<int>(fate)]; }
    int Taken() const { return Of(ItemFate::kTaken); }
    int Items() const;
};

// "3 lines: 2 URLs skipped, 1 comment"; "the file is empty".
std::string DescribeTally(const ListTally& tally);

// A list file that gave nothing to play, and what it held instead.
struct EmptyList {
    std::string path;
    ListTally tally;
    // The list before it was left as it was (a list chosen to replace it):
    // the notice is shown over the list still there.
    bool listKept = false;
};
