#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where each file was left, so that it opens there again: "QB01.pos" in the
// program folder, apart from the index files other readers use. The newest
// first; the first names the last file opened, with or without a point, so
// that a new start knows which entry it was. Bounded: the oldest go.

struct ResumePoint {
    std::string path;
    int ms = 0; // 0: no point (only the first may hold none)
};

struct ResumePoints {
    std::vector<ResumePoint> points;
    bool changed = false; // not yet written
    int msSinceSave = 0;  // time played since it was last written
};

inline constexpr int kResumePointsKept = 200;
inline constexpr const char* kResumeFileName = "QB01.pos";

// The point kept for path, 0 when none.
int ResumePointOf(const ResumePoints& store, std::string_view path);
// The file opened last; empty when none.
std::string LastOpened(const ResumePoints& store);
// path goes first with its point (0: none kept for it, it stays the last
// opened); the oldest beyond the bound go.
void KeepResumePoint(ResumePoints& store, std::string_view path, int ms);
// path keeps no point (it stays first when it was).
void ForgetResumePoint(ResumePoints& store, std::string_view path);

// The file's text: one line per file, "<ms> <path>" and CR LF, newest
// first; and back. Lines that are not of that shape are passed over.
std::string ResumePointsText(const ResumePoints& store);
void ReadResumePointsText(std::string_view text, ResumePoints& store);

// Reads and writes the file in programFolder (with its trailing "/"). A
// missing file is an empty store; a failed write is logged once per run of
// failures with the path and the reason. SaveResumePoints writes at once,
// after any write still under way (the store stays changed when it fails);
// SaveResumePointsLater hands the text to a writer thread of its own, one
// write after the other, so that the bar never waits on the disk.
void LoadResumePoints(ResumePoints& store, const std::string& programFolder);
bool SaveResumePoints(ResumePoints& store, const std::string& programFolder);
void SaveResumePointsLater(ResumePoints& store, const std::string& programFolder);
