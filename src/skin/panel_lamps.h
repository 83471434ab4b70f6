#pragma once

#include "player_codes.h"
#include "player_state.h"

class SkinSheets;

// The fixed lamps of the control bar: marks, button looks and the search
// meter. Each is lit by copying its second look from the source skin.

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
