#pragma once

#include "player_state.h"
#include "playlist/index_files.h"

class SkinSheets;

// What moves on the control bar, one composition at a time. The bar step
// runs these around the drawing, which only shows what they left.

// Before drawing, once the pad's due key has acted (RunPadKey): the index
// pad display's timers, or the jog dial and the shuttle ring turning toward
// where the mouse left them (which sets the search level) and the ring
// lamp's fade.
void AdvanceJogPanel(PlayerState& state);

// Before drawing, once the search has begun: the title marquee's step, the
// index line printed and measured when it changed, the position knob's fade
// over the top strip.
void AdvanceTitle(PlayerState& state, SkinSheets& sheets, const IndexStore& index);

// Right after drawing: what each composition leaves once it was shown: the
// zoom read-out's time, the marquee's wrap past the title's end, the
// badge's fall, the pad key whose action ran.
void SettleBar(PlayerState& state);

// After the action and search steps: the lamps count down while no mouse
// button is held.
void CountDownLamps(PlayerState& state);

// Whether the ring lamp's fade, the knob's glow or the badge's fall is under
// way: each steps once a composition, so the tick must not slow down then.
bool BarFading(const PlayerState& state);
