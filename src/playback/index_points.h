#pragma once

#include "playback/media_device.h"
#include "player_state.h"
#include "playlist/index_files.h"

#include <string>

// Index points of the open file: time marks the user adds, deletes and jumps
// between; and its caption titles. programFolder is the folder the Index
// folder lives in, with its trailing "/". Points are numbered from 1;
// indexNumber counts the points below the position, so point indexNumber is
// the one at or before it.

// Reads the index point file (the Index folder first, then beside the
// media; before both, the fallback folder's Index folder when it stands in
// for programFolder and its file is the newer), then sets indexNumber from
// the position and the bounds around it. A file without "[IndexTime]" is
// another program's and reads as no points.
void LoadIndex(PlayerState& state, MediaDevice& device, IndexStore& store,
               const std::string& programFolder);

// Writes the points when they changed since the open: beside the media when
// indexBesideMedia is 1 and that works, else in the Index folder, made when
// it is missing. What this player added and deleted is applied to the file
// as it stands, so another player's points saved meanwhile stay. A file
// there that is not the player's own whole point file is never written
// over: beside the media the points go to the Index folder instead; in the
// Index folder, and when the file they were read from was read only in
// part, they are kept only while the player runs. Each such case is logged.
// indexModified is cleared once they are written (or kept); a failure is
// logged and leaves it set. A write never leaves a half-written file.
void SaveIndex(PlayerState& state, IndexStore& store, const std::string& programFolder);

// SaveIndex in three parts, for a save off the bar's thread: the points as
// they stand taken on the bar's thread, written on any thread (files only),
// the outcome applied on the bar's thread again. Points changed meanwhile
// stay modified for the next save.
struct IndexSave {
    enum class Result { kWritten, kKeptInMemory, kFailed };
    std::string mediaPath;
    long long fileSize = 0;
    bool besideMedia = false;
    std::string programFolder;
    IndexStore store; // the points and what was last kept; no titles
    Result result = Result::kFailed;
    std::string keptFrom; // where they were written
};
IndexSave TakeIndexSave(const PlayerState& state, const IndexStore& store,
                        const std::string& programFolder);
void RunIndexSave(IndexSave& save);
void ApplyIndexSave(PlayerState& state, IndexStore& store, const IndexSave& save);

// Reads the caption title file (the Index folder first, then beside the
// media) into store.titleLines and state.points.indexPointTimes.
void LoadTitles(PlayerState& state, IndexStore& store, const std::string& programFolder);

// The operations of the index pad and keys; each is also run by its code.
void RecountPoints(PlayerState& state, MediaDevice& device, const IndexStore& store); // 0
void AddPoint(PlayerState& state, MediaDevice& device, IndexStore& store);            // 1
void DeletePoint(PlayerState& state, IndexStore& store);                              // 2
void JumpForward(PlayerState& state, MediaDevice& device, const IndexStore& store);   // 3
void JumpBack(PlayerState& state, MediaDevice& device, const IndexStore& store);      // 4
void UpdateBounds(PlayerState& state, const IndexStore& store);                       // 5
void NextPoint(PlayerState& state, MediaDevice& device, const IndexStore& store);     // 6
void PreviousPoint(PlayerState& state, MediaDevice& device, const IndexStore& store); // 7

// The operations by their numbers.
enum class IndexOperation {
    kRecount = 0,
    kAdd = 1,
    kDelete = 2,
    kJumpForward = 3,
    kJumpBack = 4,
    kUpdateBounds = 5,
    kNext = 6,
    kPrevious = 7,
};
void RunIndexOperation(IndexOperation operation, PlayerState& state, MediaDevice& device,
                       IndexStore& store);
