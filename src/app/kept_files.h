#pragma once

#include "player_state.h"

#include <string>

class KeyState;
class WaveOut;

// The files the player keeps between sessions in its program folder: the
// last play list "QB01.hen", the settings "QB01.CFG" (with its template) and
// the volume.

// Saves them all into programFolder (with its trailing "/"); the play list
// only when withList. When any of them cannot be written there (the folder
// was made read-only while the player ran, say), all are saved into the
// fallback folder instead, so the next start finds them together; both the
// failure and where the files went are logged. Returns the folder that
// holds them, or an empty text when neither could take them.
std::string SaveKeptFiles(const PlayerState& state, KeyState& keys, const WaveOut& waveOut,
                          const std::string& programFolder, bool withList);

// Removes what saves cut short by the end of their process left behind:
// "QB01.*" temporaries in programFolder and side-file temporaries in its
// Index folder.
void RemoveInterruptedSaves(const std::string& programFolder);
