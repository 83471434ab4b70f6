/*
 * Keeps a bounded, newest-first vector of per-file resume positions and moves it to and from a CR
 * LF text file. KeepResumePoint and ForgetResumePoint edit the vector and set changed. The save
 * functions clear changed after a write succeeds or is queued. Every background write runs on one
 * single-threaded pool, and SaveResumePoints first drains that pool so an older queued text cannot
 * land after its own.
 */
#include "playlist/resume_points.h"

#include "platform/atomic_file.h"
#include "platform/decimal.h"
#include "platform/log.h"
#include "platform/read_file.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {
// Room for every point with a long path; a bigger file is not ours.
constexpr std::size_t kFileLimit = kResumePointsKept * 4200;
// Atomic because Write runs both on the writer thread and on the caller's thread.
std::atomic<bool> failureSaid{false};

// One writer, so that writes land in the order they were asked for.
QThreadPool& Writer()
{
    static QThreadPool pool;
    // One thread runs queued writes in the order they were started.
    pool.setMaxThreadCount(1);
    return pool;
}

bool Write(const std::string& path, const std::string& text)
{
    if (!ReplaceFile(path, text)) {
        // Said once until a save goes through again: the next try is soon.
        if (!failureSaid.exchange(true))
            qCWarning(lcFiles, "cannot keep the resume points in %s: %s", path.c_str(),
                      std::strerror(errno));
        return false;
    }
    // Cleared so that the next run of failures is logged again.
    failureSaid = false;
    return true;
}

auto Find(std::vector<ResumePoint>& points, std::string_view path)
{
    return std::find_if(points.begin(), points.end(),
                        [&](const ResumePoint& p) { return p.path == path; });
}

// A path that cannot be one line of the file is not kept.
bool Storable(std::string_view path)
{
    // A CR or LF in the path would split it across lines when read back.
    return !path.empty() && path.find_first_of("\r\n") == std::string_view::npos;
}
} // namespace

int ResumePointOf(const ResumePoints& store, std::string_view path)
{
    for (const ResumePoint& p : store.points)
        if (p.path == path)
            return p.ms;
    return 0;
}

std::string LastOpened(const ResumePoints& store)
{
    return store.points.empty() ? std::string() : store.points.front().path;
}

void KeepResumePoint(ResumePoints& store, std::string_view path, int ms)
{
    if (!Storable(path))
        return;
    // A negative position is kept as 0, meaning no point.
    ms = std::max(ms, 0);
    auto& points = store.points;
    const auto it = Find(points, path);
    // The file is already first with the same point, so changed is not set and no rewrite is
    // caused.
    if (it == points.begin() && it != points.end() && it->ms == ms)
        return;
    if (it != points.end())
        points.erase(it);
    // Example: [(a,0),(b,5000)] plus c at 3000 gives [(c,3000),(a,0),(b,5000)], then a is dropped:
    // [(c,3000),(b,5000)].
    points.insert(points.begin(), ResumePoint{std::string(path), ms});
    // Past the first, a file without a point has nothing to keep.
    points.erase(std::remove_if(points.begin() + 1, points.end(),
                                [](const ResumePoint& p) { return p.ms <= 0; }),
                 points.end());
    if (points.size() > kResumePointsKept)
        points.resize(kResumePointsKept);
    store.changed = true;
}

void ForgetResumePoint(ResumePoints& store, std::string_view path)
{
    auto& points = store.points;
    const auto it = Find(points, path);
    if (it == points.end() || it->ms == 0)
        return;
    // The first entry stays with 0 so that LastOpened still names it.
    if (it == points.begin())
        it->ms = 0;
    else
        points.erase(it);
    store.changed = true;
}

std::string ResumePointsText(const ResumePoints& store)
{
    std::string text;
    for (const ResumePoint& p : store.points)
        text.append(std::to_string(p.ms)).append(" ").append(p.path).append("\r\n");
    return text;
}

void ReadResumePointsText(std::string_view text, ResumePoints& store)
{
    store.points.clear();
    // Lines after the 200th kept point are not read.
    while (!text.empty() && store.points.size() < kResumePointsKept) {
        std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(0, end);
        // Skips the whole run of CR and LF, so blank lines and CR LF pairs both go; min turns npos
        // into the end.
        text.remove_prefix(std::min(text.find_first_not_of("\r\n", end), text.size()));
        const std::size_t blank = line.find(' ');
        if (blank == 0 || blank == std::string_view::npos || blank + 1 >= line.size())
            continue;
        int ms = 0;
        if (!ParseWholeInteger(line.substr(0, blank), ms) || ms < 0)
            continue;
        // The path is all text after the first blank, so paths that contain spaces survive.
        const std::string_view path = line.substr(blank + 1);
        // For a repeated path, the earlier (newer) line wins.
        if (std::any_of(store.points.begin(), store.points.end(),
                        [&](const ResumePoint& p) { return p.path == path; }))
            continue;
        // As in KeepResumePoint, only the first entry may hold no point.
        if (ms == 0 && !store.points.empty())
            continue;
        store.points.push_back({std::string(path), ms});
    }
    store.changed = false;
}

void LoadResumePoints(ResumePoints& store, const std::string& programFolder)
{
    std::string text;
    // The limit is 200 × 4200 = 840000 bytes; a file that cannot be read within it leaves the
    // store empty.
    if (ReadRegularFile(programFolder + kResumeFileName, text, kFileLimit))
        ReadResumePointsText(text, store);
    else
        store.points.clear();
    store.changed = false;
    store.msSinceSave = 0;
}

bool SaveResumePoints(ResumePoints& store, const std::string& programFolder)
{
    Writer().waitForDone();
    store.msSinceSave = 0;
    if (!store.changed)
        return true;
    // A failed write leaves changed set, so a later save tries again.
    if (!Write(programFolder + kResumeFileName, ResumePointsText(store)))
        return false;
    store.changed = false;
    return true;
}

void SaveResumePointsLater(ResumePoints& store, const std::string& programFolder)
{
    store.msSinceSave = 0;
    if (!store.changed)
        return;
    // A failure is said by the writer; the points change again as play goes
    // on, and the next write tries again.
    store.changed = false;
    // The path and text are copied into the task, so later edits to the store do not reach a write
    // already queued.
    Writer().start([path = programFolder + kResumeFileName, text = ResumePointsText(store)] {
        Write(path, text);
    });
}
