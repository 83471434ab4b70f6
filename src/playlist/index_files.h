#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The two side files of a media file: index points (".idx", time marks the
// user adds and jumps between) and index titles (".txt", timed caption lines
// the player only reads). This file knows their names and formats; the
// operations on them live in playback/index_points.h.

// Slots of the caption time table: slot 0 and the end slot leave room for
// this many timed lines.
constexpr int kTitleSlots = 3600;
constexpr int kMaxTimedTitles = kTitleSlots - 2;

// Neither side file is ever this big: a bigger one is not read at all, and
// the parsers take only the whole lines within this many bytes. A point
// file keeps at most kMaxIndexLines points and as many header lines, so its
// memory stays in proportion to a real file; the writer stays within both.
constexpr std::size_t kMaxIndexFileBytes = std::size_t{4} << 20;
constexpr std::size_t kMaxIndexLines = 65536;

// The point lists and the caption lines of the open file.
struct IndexStore {
    std::vector<std::string> pointTimes;  // time of each point as decimal ms text, file order
    std::vector<std::string> pointTexts;  // the rest of each point line, byte for byte
    std::vector<std::string> headerLines; // lines before "[IndexTime]", byte for byte
    std::vector<std::string> titleLines;  // caption text of each title line (UTF-8), line 0 first

    // What the last read of a point file found: the "[IndexTime]" line that
    // marks a file as the player's own, and nothing left out beyond the
    // limits. Only such a file is ever written over.
    bool markedAsOwn = false;
    bool readWhole = true;
    // The points as this player last read or wrote them: a save applies what
    // was added and deleted since to the file as it stands then, so points
    // another player saved meanwhile stay.
    std::vector<std::string> keptTimes;
    std::vector<std::string> keptTexts;
    std::string keptFrom; // the file they were read from or written to; empty: none

    // The file's own chapters, as the engine reads them: read-only points
    // that are never written. With any, marks holds the user's points and
    // the chapters together in time order (a user's point keeps its place
    // among the user's; a chapter stands before the first of them at or
    // after its time), and the operations go by the marks.
    struct Mark {
        int ms = 0;
        int point = -1; // the user's point it is, by index; -1: a chapter
    };
    std::vector<int> chapterTimes; // ms, ascending
    std::vector<std::string> chapterTitles;
    std::vector<Mark> marks;
    void MergeMarks();

    // The points as they stand are the ones last read from or written to path.
    void KeepPoints(const std::string& path)
    {
        keptTimes = pointTimes;
        keptTexts = pointTexts;
        keptFrom = path;
    }
};

struct IndexFileNames {
    std::string inIndexFolder; // <program folder>Index/<name>(<size>)<extension>
    std::string besideMedia;   // <media folder><name><extension>
};

// Both places a side file of mediaPath is looked for. The Index folder form
// carries the file size, so copies of one file in several folders share it
// while different files of one name do not. extension is ".idx" or ".txt".
IndexFileNames IndexFilePaths(const std::string& programFolder, const std::string& mediaPath,
                              long long fileSize, std::string_view extension);

// Reads an index point file: header lines up to a line "[IndexTime]" (any
// case), then one "[time]text" line per point. Replaces the three point lists
// of store; the texts and header lines keep their bytes, never re-encoded.
// Lines end at CR LF, LF or CR. Without "[IndexTime]" every line is a header.
// Sets markedAsOwn and readWhole; leaves keptTimes and keptTexts alone.
void ParseIndexPoints(std::string_view bytes, IndexStore& store);

// The whole point file: each header line, "[IndexTime]", then "[time]text"
// per point, every line followed by CR LF. Lines that would take it beyond
// kMaxIndexFileBytes are left out (the last points first), so that what is
// written is read back whole.
std::string SerializeIndexPoints(const IndexStore& store);

// Reads an index title file into lines (caption text, line 0 first, always
// present and empty unless a stamp of 0 names it) and times (slot k = start
// of line k in ms, slot 0 = 0, the slot after the last timed line = lengthMs,
// every other slot -1). A file that is not valid UTF-8 as a whole is read as
// Windows-31J. Returns the number of lines.
int ParseIndexTitles(std::string_view bytes, int lengthMs, std::array<int, kTitleSlots>& times,
                     std::vector<std::string>& lines);
