#pragma once

#include "playback/media_device.h"
#include "player_state.h"

#include <string>

// The speed of play (transport.speedPercent, the sound's pitch kept) and
// the open file's subtitle and sound delays (transport.subtitleDelayMs,
// audioDelayMs). The search, slow motion and frame steps move by seeks of
// their own and leave the speed as it is: play goes on at the chosen one.
namespace speed {
constexpr int kMinPercent = 50;
constexpr int kMaxPercent = 200;
constexpr int kStepPercent = 25; // one key press
constexpr int kDelayStepMs = 100;
// What a delay can come to; beyond it a subtitle belongs to another scene.
constexpr int kDelayLimitMs = 600000;
} // namespace speed

// One key step faster (+1) or slower (-1), within the range.
int SteppedSpeed(int percent, int direction);
// The right button on PLAY: 100 -> 125 -> 150 -> 200 -> 75 -> 100; from any
// other speed, 100.
int CycledSpeed(int percent);
// A rate asked for by the media controls (1.0 = 100), within the range;
// -1 for one that is not a number.
int SpeedForRate(double rate);

// The LCD's words for a speed ("×1.25") and for a delay the keys set
// ("字 +0.3s" subtitles, "音 -0.1s" sound).
std::string SpeedLabel(int percent);
std::string DelayLabel(TrackKind kind, int ms);

// Part of the main tick: what the keys, the right button on PLAY and the
// media controls asked of the speed and the delays, taken and cleared. Returns true when a delay changed: its
// label is then in bar.trackLabel, to be printed, with its timer set.
bool TakeSpeedRequests(PlayerState& state, MediaDevice& device);
// Then the speed and the delays to the device (sent on only when they
// changed).
void SpeedStep(const PlayerState& state, MediaDevice& device);
