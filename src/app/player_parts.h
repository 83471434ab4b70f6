#pragma once

#include "app/kept_files.h"
#include "app/save_as_you_go.h"
#include "platform/key_state.h"
#include "platform/mci_port.h"
#include "platform/wave_out.h"
#include "playback/media_device.h"
#include "player_state.h"
#include "playlist/index_files.h"
#include "skin/skin_sheets.h"

#include <string>

// What the control bar, the windows it owns and the tick all work with:
// the state, the device as the player uses it, the keyboard and the mixer,
// the open file's index points and titles, the skin's images, the program
// folder, where the kept files were read from and their saves as you go. The bar owns it; the others hold it by reference.
struct PlayerParts {
    PlayerParts(PlayerState& state, MciPort& port, KeyState& keys, WaveOut& waveOut)
        : state(state),
          device(state, port),
          keys(keys),
          waveOut(waveOut)
    {
    }

    PlayerState& state;
    MediaDevice device;
    KeyState& keys;
    WaveOut& waveOut;
    IndexStore index;
    SkinSheets sheets;
    std::string programFolder; // with its trailing slash; set as the bar starts
    KeptFileSources kept;      // where the start read the kept files from
    SaveAsYouGo saver{*this};  // writes what changed a moment after
};
