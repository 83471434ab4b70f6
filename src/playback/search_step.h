#pragma once

#include "playback/action_step.h"
#include "playback/media_device.h"
#include "player_state.h"

// Main ticks during which step requests are dropped after a search ended
// and play went on: a wheel still turning does not start another at once.
inline constexpr int kSearchEndHoldTicks = 2;

// What the opening half of a search step decided, for the seeks that follow
// the action step of the same tick.
struct SearchPlan {
    bool active = false;           // a search moves the position this tick
    bool paused = false;           // slow motion and frame steps rather than scanning
    bool buttonSearch = false;     // REW or FF held: the per-button speeds apply
    int unit = seek_unit::kSecond; // level-based steps: seconds, or 30 ms units
};

// The opening half: browses the play list while no file is open, reads the
// held search buttons, the knobs and the keys, and chooses the unit and
// whether a paused search moves by frames.
SearchPlan BeginSearchStep(PlayerState& state, Presentation presentation);

// The seeks, then the end of a key-driven search and of a frame step. Does
// nothing when the action step in between ended the search.
void FinishSearchStep(PlayerState& state, MediaDevice& device, const SearchPlan& plan);

// Both halves at once, as full screen runs them after its action step.
void SearchStep(PlayerState& state, MediaDevice& device, Presentation presentation);
