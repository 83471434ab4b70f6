#pragma once

#include "platform/working_folder.h"
#include "player_state.h"

#include <string>
#include <string_view>

class KeyState;

// The settings file "QB01.CFG" and its key template "QB01.sys", both in the
// program folder (given with its trailing "/").
//
// The settings file is positional: the n-th line holding "=" opens the value
// of entry n (0..41, the entries of the settings table); the value runs to
// the end of its line. Lines without "=" are headers. A line too long to be
// a setting counts as an entry whose value is not read. The key texts only
// matter to a human reader; they come from the template when the file is
// written.

// Reads "QB01.CFG" into the settings fields of state. Entries the file does
// not hold keep the values they have; a value outside its valid range reads
// as its default. Window positions are checked against the screen size
// given; a rejected position resets its pair. False when there is no file to
// read (missing, too big, or not a regular file): nothing is changed then.
bool LoadSettings(PlayerState& state, KeyState& keys, const std::string& programFolder,
                  int screenWidth, int screenHeight);

// Writes the settings fields of state to "QB01.CFG", keyed by the template.
// A missing template is first written from the built-in copy. Returns false
// when the file could not be written (logged with the reason); the old file
// is then left as it was.
bool SaveSettings(const PlayerState& state, KeyState& keys, const std::string& programFolder);
// The same write, leaving the keyboard alone: for a save off the bar's
// thread.
bool WriteSettings(const PlayerState& state, const std::string& programFolder);

// Throws away what the keys polled meanwhile, so that keys pressed while
// the files were handled do nothing; the loads and saves above do it.
void DiscardPolledKeys(KeyState& keys);

// The two halves of the above that are not about files. ReadSettingsText
// reads the text of a settings file into state as LoadSettings does;
// SettingsText is the text SaveSettings writes, keyed by templateText (the
// built-in template when that one holds fewer than 42 entries).
void ReadSettingsText(std::string_view text, PlayerState& state, int screenWidth, int screenHeight);
std::string SettingsText(const PlayerState& state, std::string_view templateText);
