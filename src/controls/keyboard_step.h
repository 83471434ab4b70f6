#pragma once

#include "platform/key_state.h"
#include "player_state.h"

// The keyboard, polled on every timer tick (the player handles no key
// messages): volume, search and navigation requests for the tick, the
// full-screen switch, picture size, crop and pan. What reaches beyond the
// state is left in state.requests.keys, which TakeKeyRequests carries out
// right after this step (the track waits for the main tick's TrackStep).
// Each key is read at most once per call, so a short tap seen by one test is not cleared before
// another test of the same key. While the program is in the background and
// not full screen, every key is read and ignored, so presses made meanwhile
// never act later.
void KeyboardStep(PlayerState& state, KeyState& keys);

// Reads every key the step polls and ignores them: keys meant for another
// window (a dialog's edits) never act on the player, then or later.
void DiscardKeys(KeyState& keys);
