#pragma once

#include "playback/media_device.h"
#include "player_state.h"

#include <string>

// Files open where they were left (the resume points of state.resume),
// while settings.resumeOn; files shorter than resumeMinimumSeconds start at
// the beginning, as does one left within its last moments.

// Time played between two writes of the points while they change.
inline constexpr int kResumeSaveMs = 10000;

// The file just opened (lengths known, nothing played yet): goes to its
// point, if it has one, and becomes the last file opened. Returns the
// position it went to in the working format, 0 at the start.
int ResumeAtOpen(PlayerState& state, MediaDevice& device);
// After each position poll: the open file's point follows the position.
void FollowResumePoint(PlayerState& state);
// STOP or the end of the file: it starts at the beginning next time.
void ForgetOpenResumePoint(PlayerState& state);
// Writes the points (on a thread of their own) once kResumeSaveMs of play
// went by since they changed, or soon after a file opened, stopped or
// ended; elapsedMs is the time since the last call.
void SaveResumeStep(PlayerState& state, const std::string& programFolder, int elapsedMs);
// At start: the entry of the list that was open last, or -1.
int LastOpenedEntry(const PlayerState& state);
