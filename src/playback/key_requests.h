#pragma once

#include "platform/wave_out.h"
#include "playback/media_device.h"
#include "playback/window_host.h"
#include "player_state.h"
#include "playlist/index_files.h"

// Carries out what the keyboard step left in state.keys, in the order the
// keys are read: the full-screen switch, the volume, the jump to an index
// point, the picture size, the crop. Each request is taken once.
void TakeKeyRequests(PlayerState& state, MediaDevice& device, IndexStore& index, WaveOut& waveOut,
                     WindowHost& host);
