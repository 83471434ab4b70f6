#pragma once

#include "platform/wave_out.h"
#include "player_state.h"

#include <cstdint>

// The output volume as the bar shows it: a level 0..58 of 1129 per channel
// (58 gives 65482), both channels always alike.
constexpr int kVolumeStep = 1129;
constexpr int kVolumeTopLevel = 58;

// volumeLevel for a 32-bit volume (left word low, right word high).
int VolumeLevelOf(std::uint32_t value);

// One step down or up from the left channel's value, written to both
// channels; volumeLevel follows the written value. The top step is 65535.
void VolumeDown(PlayerState& state, WaveOut& waveOut);
void VolumeUp(PlayerState& state, WaveOut& waveOut);

// Both channels to volumeLevel x 1129, as the volume knob sets them.
void ApplyVolumeLevel(const PlayerState& state, WaveOut& waveOut);
