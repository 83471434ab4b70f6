#pragma once

#include "player_state.h"

#include <climits>
#include <string>

// The values kept in the settings file "QB01.CFG", one entry each, in file
// order: entry n of the table is the n-th entry of the file and the n-th key
// of the template "QB01.sys".

enum class SettingKind {
    Number,      // an int; a value outside min..max reads as the default
    Flag,        // on (1) or off (0); any other value reads as the default
    Position,    // a window coordinate checked against the screen; a rejected
                 // one resets both coordinates of its window
    Text,        // kept as written
    SearchSpeed, // one of the eight searchSpeeds, taken only as a whole set
};

// The screen size a position is checked against. The y of a window follows
// its x in the table.
enum class ScreenAxis { Width, Height };

struct Setting {
    const char* header = nullptr; // a line the template puts before the key
    const char* key = "";         // the key text in the template
    SettingKind kind = SettingKind::Number;
    int Settings::*number = nullptr;       // Number, Position
    bool Settings::*flag = nullptr;        // Flag
    std::string Settings::*text = nullptr; // Text
    int speed = 0;                         // SearchSpeed: its index
    int defaultValue = 0;                  // the player's initial value
    int min = INT_MIN;                     // Number: the valid range
    int max = INT_MAX;
    ScreenAxis axis = ScreenAxis::Width; // Position
    int resetValue = 0;                  // Position: the value after a reset
    int readOnlyWhenSet = -1;            // Number: read only when that entry is 1, else default

    constexpr Setting AfterHeader(const char* line) const
    {
        Setting s = *this;
        s.header = line;
        return s;
    }
    constexpr Setting ReadOnlyWhenSet(int entry) const
    {
        Setting s = *this;
        s.readOnlyWhenSet = entry;
        return s;
    }
};

inline constexpr int kSettingCount = 49;
// The entries of the first settings files; a template of that many gains
// the later ones.
inline constexpr int kFirstSettingCount = 42;
extern const Setting kSettings[kSettingCount];

// The value of an entry other than a Text as the file holds it, and setting
// it from there (a Flag is on for 1).
int NumberIn(const PlayerState& state, const Setting& setting);
void SetNumber(PlayerState& state, const Setting& setting, int value);

// True when a Number entry may hold value.
inline bool InRange(const Setting& setting, int value)
{
    return value >= setting.min && value <= setting.max;
}
