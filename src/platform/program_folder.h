#pragma once

#include <string>

// The folder the settings, the template, the last play list, bg/ and Index/
// live in, always with a trailing "/". It is the folder of the executable,
// or the folder named by the environment variable QUENBY_HOME, made when it
// is not there (when it cannot be made, that is said on standard error and
// the configuration folder below is used). When the chosen folder is not
// writable, or the program is an
// installed one (PREFIX/bin/quenby beside PREFIX/share/quenby/) and no
// QUENBY_HOME names another folder, $XDG_CONFIG_HOME/quenby/ (default
// ~/.config/quenby/) is used instead and created.
// Worked out on every call, so a change of QUENBY_HOME takes effect at once.
std::string ProgramFolder();

// $XDG_CONFIG_HOME/quenby/ (default ~/.config/quenby/), created when it is
// not there: where the player's files go when the program folder cannot be
// written, at start or by a save that fails later.
std::string FallbackFolder();

// The folder ProgramFolder would be were it writable (QUENBY_HOME's, or
// the executable's), with its trailing "/"; empty for an installed program
// without QUENBY_HOME or a QUENBY_HOME that is no folder. When it differs
// from ProgramFolder, the player's files stand in for it.
std::string ChosenProgramFolder();

// $XDG_CACHE_HOME/quenby/ (default ~/.cache/quenby/), with a trailing "/":
// files the player makes from others and can make again. Not created here.
std::string CacheFolder();

// The installed program's read-only files (PREFIX/share/quenby/, with a
// trailing "/"), or empty when the program is not an installed one.
std::string SharedDataFolder();
