#pragma once

#include "playback/media_device.h"
#include "playback/open_entry.h"
#include "player_state.h"
#include "playlist/index_files.h"
#include "skin/draw_skin.h"

class QImage;
class SkinSheets;

// What the windowed end of the main tick works with.
struct BarStepContext {
    SkinSheets& sheets;
    PlayerState& state;
    MediaDevice& device;
    OpenHost& host;         // lays the video out again on a restore
    IndexStore& index;      // the index pad's points and the caption lines
    bool minimized = false; // the control bar is minimised now
    // The look of the frame last composed; a step that would show the same
    // look leaves the frame as it is. None: every step composes.
    BarLook* shown = nullptr;
    // Full screen lies over the bar (while its control panel shows): nothing
    // of the bar can be seen, so nothing is composed; the rest runs as ever.
    bool covered = false;
    // A file is loading: the bar moves and is drawn, but nothing acts on
    // the device (the action, the search, a pad key, a restore's layout)
    // until the open has finished.
    bool loading = false;
};

// The windowed end of the main tick, in its fixed order: the bar's moving
// parts step on and the search begins; the bar is drawn into frame
// (407 x 93); then the pending action runs, the search moves, the lamps
// count down, the tick's pace is set and a restore lays the video out again.
// Returns whether a new frame was composed.
bool BarStep(BarStepContext context, QImage& frame);

// How often the main tick runs: every timer tick while anything moves
// quickly on the bar or in the picture, else every fifth.
constexpr int kEveryTick = 0;
constexpr int kEveryFifthTick = 5;
void UpdateTickDivider(PlayerState& state);
