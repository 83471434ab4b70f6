#pragma once

#include "playback/media_device.h"
#include "playback/open_entry.h"
#include "player_state.h"
#include "playlist/index_files.h"

class PlayList;
class QImage;
class SkinSheets;

// What one composition of the control bar works with. The skin step also
// runs the windowed action and search steps, around its drawing.
struct SkinStep {
    SkinSheets& sheets;
    PlayerState& state;
    MediaDevice& device;
    const PlayList& list;
    OpenHost& host;         // lays the video out again on a restore
    IndexStore& index;      // the index pad's points and the caption lines
    bool minimized = false; // the control bar is minimised now
};

// Composes one frame of the control bar on the canvas and presents it into
// frame (407 x 93), which the control bar then paints; then runs the pending
// action, the search's seeks and the lamp counters, sets the tick's divider
// for the next ticks and, around a minimise and restore, lays the video out
// again.
void DrawSkin(SkinStep step, QImage& frame);

// How often the main tick runs: every timer tick (0) while anything moves
// quickly on the bar or in the picture, else every fifth.
void UpdateTickDivider(PlayerState& state);
