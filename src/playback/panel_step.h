#pragma once

#include "platform/wave_out.h"
#include "playback/media_device.h"
#include "player_state.h"

// The tick's part for the control panel, once per main tick while full
// screen shows the panel: the position and length are polled (the position
// bar follows them), the caption switch is taken, and each request the
// panel's controls left is carried out: a seek ("seek movie to" paused, "play
// movie from" playing), the size mode, the volume on both channels, and
// BACK, PLAY/PAUSE and NEXT (entries while playing, single frames while
// paused).
struct PanelStepOutcome {
    bool relayout = false;  // the size mode changed: the picture is laid out again
    bool focusBack = false; // a request was carried out: the keys go back to the picture
};
PanelStepOutcome PanelStep(PlayerState& state, MediaDevice& device, WaveOut& waveOut);
