/*
 * Steps and sets the wave-out volume in bar levels of kVolumeStep, always writing one value to
 * both channels and keeping bar.volumeLevel in step with what was written.
 */
#include "playback/volume.h"

#include <algorithm>

namespace {
std::uint32_t BothChannels(std::uint32_t channel) { return channel | (channel << 16); }

void StepVolume(PlayerState& s, WaveOut& waveOut, int direction)
{
    const int level = static_cast<int>(waveOut.GetVolume() & 0xFFFFu) / kVolumeStep;
    // The left word sets the level; for example 3400 gives level 3, and up writes 4516, while
    // level 58 up gives 66611, clamped to 65535.
    const int value = std::clamp((level + direction) * kVolumeStep, 0, 65535);
    const std::uint32_t volume = BothChannels(static_cast<std::uint32_t>(value));
    waveOut.SetVolume(volume);
    s.bar.volumeLevel = VolumeLevelOf(volume);
}
} // namespace

int VolumeLevelOf(std::uint32_t value) { return static_cast<int>(value / 74051160u); }

void VolumeDown(PlayerState& s, WaveOut& waveOut) { StepVolume(s, waveOut, -1); }

void VolumeUp(PlayerState& s, WaveOut& waveOut) { StepVolume(s, waveOut, +1); }

void ApplyVolumeLevel(const PlayerState& s, WaveOut& waveOut)
{
    // A stored level past kVolumeTopLevel or below zero is clamped first.
    const int level = std::clamp(s.bar.volumeLevel, 0, kVolumeTopLevel);
    waveOut.SetVolume(BothChannels(static_cast<std::uint32_t>(level * kVolumeStep)));
}
