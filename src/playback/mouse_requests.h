#pragma once

#include "platform/wave_out.h"
#include "playback/media_device.h"
#include "player_state.h"
#include "playlist/index_files.h"

#include <string>

// Carries out what the bar's mouse left in state.mouse, each request once:
// the open file's points kept (STOP), the time format switched, the paused
// frame step of BACK or NEXT, the seek to where the position knob stands,
// the volume where the volume knob stands. The tick runs this first, so
// the device sees them where a press between two ticks put them.
void TakeMouseRequests(PlayerState& state, MediaDevice& device, IndexStore& index, WaveOut& waveOut,
                       const std::string& programFolder);
