#pragma once

#include "controls/window_host.h"
#include "platform/key_state.h"
#include "platform/wave_out.h"
#include "playback/media_device.h"
#include "player_state.h"
#include "playlist/index_files.h"

// The keyboard, polled on every timer tick (the player handles no key
// messages): volume, search and navigation requests for the tick, the
// full-screen switch, picture size, crop and pan. Each key is read at most
// once per call, so a short tap seen by one test is not cleared before
// another test of the same key. While the program is in the background and
// not full screen, every key is read and ignored, so presses made meanwhile
// never act later.
void KeyboardStep(PlayerState& state, MediaDevice& device, KeyState& keys, WaveOut& waveOut,
                  IndexStore& index, WindowHost& host);

// Reads every key the step polls and ignores them: keys meant for another
// window (a dialog's edits) never act on the player, then or later.
void DiscardKeys(KeyState& keys);
