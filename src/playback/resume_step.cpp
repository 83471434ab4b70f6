/*
 * Keeps a resume point per file path in state.resume. ResumeAtOpen seeks a newly opened file to
 * its kept point, and FollowResumePoint moves that point with each poll. ForgetOpenResumePoint
 * drops the point on stop or end. SaveResumeStep writes the points once msSinceSave reaches
 * kResumeSaveMs. SaveSoon sets that counter straight to the threshold, so the next call with
 * changed points writes at once.
 */
#include "playback/resume_step.h"

#include <algorithm>

namespace {
// A point this close to the end is a file played to its end.
constexpr int kEndMarginMs = 10000;

bool Resumable(const PlayerState& s)
{
    // The multiplication is done in long long so that a large minimum cannot overflow int.
    return s.settings.resumeOn && !s.media.currentPath.empty()
           && s.media.lengthMs >= static_cast<long long>(s.settings.resumeMinimumSeconds) * 1000;
}

// Near enough to the end to count as played to it: the last tenth for a
// short file, else the last kEndMarginMs.
bool NearEnd(const PlayerState& s, int ms)
{
    // For a 60000 ms file the margin is min(10000, 6000) = 6000, so the end counts from 54000 ms.
    // A one-hour file's end counts from its last 10000 ms.
    return ms >= s.media.lengthMs - std::min(kEndMarginMs, s.media.lengthMs / 10);
}

void SaveSoon(PlayerState& s) { s.resume.msSinceSave = kResumeSaveMs; }
} // namespace

int ResumeAtOpen(PlayerState& s, MediaDevice& device)
{
    s.transport.positionMs = 0; // a new file: nothing of the last one's place stays
    if (!s.settings.resumeOn || s.media.currentPath.empty())
        return 0;
    const int kept = ResumePointOf(s.resume, s.media.currentPath);
    const bool resume = Resumable(s) && kept > 0 && !NearEnd(s, kept);
    // The point is written back either way, as 0 when the file starts from the beginning, and the
    // save is brought forward.
    KeepResumePoint(s.resume, s.media.currentPath, resume ? kept : 0);
    SaveSoon(s);
    if (!resume)
        return 0;
    const TimeFormat working = s.transport.timeFormatMs;
    // The kept point is in milliseconds, so the device seeks in milliseconds. The working format
    // is then restored, and the format the device reports is kept.
    device.SetTimeFormat(TimeFormat::kMilliseconds);
    device.SeekTo(kept);
    s.transport.timeFormatMs = device.SetTimeFormat(working);
    s.transport.positionMs = kept;
    // The return value is in frames when working in frames. For example, 30000 ms of 100000 ms
    // with 3000 frames gives frame 900.
    if (working == TimeFormat::kFrames && s.media.lengthMs > 0)
        return static_cast<int>(static_cast<long long>(kept) * s.media.lengthFrames
                                / s.media.lengthMs);
    return kept;
}

void FollowResumePoint(PlayerState& s)
{
    // The point is not moved while no file is open or an open is pending, because the position may
    // still belong to the previous file.
    if (!Resumable(s) || s.transport.mediaClosed || s.tick.openPending)
        return;
    const int ms = s.transport.positionMs;
    // Near the end, the point is dropped so that the next open starts at the beginning.
    if (NearEnd(s, ms))
        ForgetResumePoint(s.resume, s.media.currentPath);
    else
        KeepResumePoint(s.resume, s.media.currentPath, ms);
}

void ForgetOpenResumePoint(PlayerState& s)
{
    if (!s.settings.resumeOn || s.media.currentPath.empty())
        return;
    ForgetResumePoint(s.resume, s.media.currentPath);
    SaveSoon(s);
}

void SaveResumeStep(PlayerState& s, const std::string& programFolder, int elapsedMs)
{
    // Time is only counted while there are unsaved changes.
    if (!s.resume.changed)
        return;
    s.resume.msSinceSave += elapsedMs;
    if (s.resume.msSinceSave >= kResumeSaveMs)
        SaveResumePointsLater(s.resume, programFolder);
}

int LastOpenedEntry(const PlayerState& s)
{
    const std::string last = LastOpened(s.resume);
    if (!s.settings.resumeOn || last.empty())
        return -1;
    // The first list entry equal to the last-opened path wins.
    for (int i = 0; i < s.list.playListCount(); ++i)
        if (s.list.entries.At(i) == last)
            return i;
    return -1;
}
