#pragma once

#include "player_state.h"

#include <array>
#include <cstdint>
#include <string>

class KeyState;
class WaveOut;

// The files the player keeps between sessions in its program folder: the
// last play list "QB01.hen", the settings "QB01.CFG" (with its template) and
// the volume.

enum class KeptFile { kSettings, kList, kVolume };
inline constexpr int kKeptFileCount = 3;

// The name of a kept file in its folder.
const char* KeptFileName(KeptFile file);

// Where the start reads each kept file from. A save that could not go to the
// program folder went to the fallback folder, with a marker there naming the
// program folder it stands in for; for that program folder only, the newer
// of the two copies of each file is read, and the log says which.
struct KeptFileSources {
    std::array<std::string, kKeptFileCount> folders; // each with its trailing "/"
    // A kept file in the program folder is there but cannot be read (no
    // right to read it, a link that leads nowhere): it is logged and left as
    // it is, the player starts without it, and the quit saves into the
    // fallback folder instead.
    bool programFolderBlocked = false;

    const std::string& FolderOf(KeptFile file) const { return folders[static_cast<int>(file)]; }
    std::string PathOf(KeptFile file) const { return FolderOf(file) + KeptFileName(file); }
};
KeptFileSources ChooseKeptFiles(const std::string& programFolder);

// Saves them all into programFolder (with its trailing "/"); the play list
// only when withList. When any of them cannot be written there (the folder
// was made read-only while the player ran, say), all are saved into the
// fallback folder instead, so the next start finds them together; both the
// failure and where the files went are logged. With programFolderBlocked
// they go to the fallback folder at once. Returns the folder that holds
// them, or an empty text when neither could take them.
std::string SaveKeptFiles(const PlayerState& state, KeyState& keys, const WaveOut& waveOut,
                          const std::string& programFolder, bool withList,
                          bool programFolderBlocked = false);

// The kept files' values taken from the state at one moment, for a save
// off the bar's thread while the state goes on changing: the settings, the
// fitted picture size and, with withList, a copy of the list.
struct KeptValues {
    PlayerState state;
    std::uint32_t volume = 0xFFFFFFFFu;
    bool withList = true;
};
KeptValues TakeKeptValues(const PlayerState& state, const WaveOut& waveOut, bool withList);
// SaveKeptFiles from such values; it touches nothing else, so it runs on
// any thread.
std::string SaveKeptValues(const KeptValues& values, const std::string& programFolder,
                           bool programFolderBlocked);

// Removes what saves cut short by the end of their process left behind:
// "QB01.*" temporaries in programFolder and side-file temporaries in its
// Index folder.
void RemoveInterruptedSaves(const std::string& programFolder);
