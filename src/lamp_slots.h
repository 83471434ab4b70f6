#pragma once

// The lamp counters (buttonLitTicks) of the bar's controls: a press sets its
// control's counter, the skin lights the control while it is above 0.
// Slots 8, 9, 18 and 19 are counted down too but light nothing.
namespace lamp {
constexpr int kPlay = 0;
constexpr int kStillWhilePaused = 1;  // STILL pressed while paused or with no file open
constexpr int kStillWhilePlaying = 2; // STILL pressed while playing
constexpr int kStop = 3;
constexpr int kBack = 4;
constexpr int kNext = 5;
constexpr int kRewind = 6;      // also makes the search a button search
constexpr int kFastForward = 7; // ditto
constexpr int kSmaller = 10;    // ZOOM -
constexpr int kLarger = 11;     // ZOOM +
constexpr int kDial = 12;       // the jog dial is held
constexpr int kRing = 13;       // the shuttle ring is held
constexpr int kFile = 14;
constexpr int kConfig = 15;
constexpr int kFull = 16;
constexpr int kPower = 17;
} // namespace lamp
