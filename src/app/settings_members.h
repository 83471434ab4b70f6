#pragma once

#include "player_state.h"

#include <string>

// What the operation settings dialog edits: a copy of the settings it shows,
// so nothing changes until OK.
struct SettingsMembers {
    int wheelModePlaying = 0; // radio index: 0 MODE1, 1 MODE2
    int wheelModePaused = 0;
    int slowSearchButton = 0; // not shown; kept as it was
    std::string backgroundFile;
    int searchSpeeds[8] = {};
    bool indexBesideMedia = false;
    bool fullScreenNoPowerSave = false;
    bool fullScreenClickPlay = false;
    bool fullScreenHideCursor = false;
    bool playAtStart = false;
    bool alwaysOnTop = false;
    bool keepVideoSize = false;
    bool subtitlesShown = false;
    bool deinterlace = false;
    bool resumeOn = false;
    std::string audioDevice;
    int replayGain = 0;
    bool nightMode = false;

    static SettingsMembers Of(const Settings& settings);
};

// Copies every member back into the settings of state. A background name
// other than the one stored is stored and asks the tick to load it. Returns
// whether it did.
bool ApplySettingsMembers(const SettingsMembers& members, PlayerState& state);
