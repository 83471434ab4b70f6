#pragma once

#include "player_state.h"

class SkinSheets;

// The fixed lamps of the control bar: marks, button looks and the search
// meter. Each is lit by copying its second look from the source skin.

// The lamp counters (buttonLitTicks) of the skin's controls.
namespace lamp {
constexpr int kPlay = 0;
constexpr int kStillClosed = 1; // STILL pressed while paused or with no file open
constexpr int kStill = 2;
constexpr int kStop = 3;
constexpr int kBack = 4;
constexpr int kNext = 5;
constexpr int kRewind = 6;
constexpr int kFastForward = 7;
constexpr int kZoomOut = 10;
constexpr int kZoomIn = 11;
constexpr int kDial = 12; // the jog dial is held
constexpr int kRing = 13; // the shuttle ring is held
constexpr int kFile = 14;
constexpr int kConfig = 15;
constexpr int kFull = 16;
constexpr int kPower = 17;
} // namespace lamp

// The marks in the display glass (A-B, MP3 rates), the closed and paused
// looks, RANDOM and REPEAT, and the lit transport and zoom buttons.
void DrawPanelLamps(SkinSheets& sheets, const PlayerState& state);
// The bar above the dial: how fast and which way the search runs.
void DrawSearchMeter(SkinSheets& sheets, const PlayerState& state);
// FILE, CONFIG, FULL and POWER; drawn over the dial's area.
void DrawLateLamps(SkinSheets& sheets, const PlayerState& state);
// The position and volume knobs.
void DrawKnobs(SkinSheets& sheets, const PlayerState& state);
// The logo's second look while the player is not the active application.
void DrawInactiveLogo(SkinSheets& sheets, const PlayerState& state);
