#pragma once

#include "playback/media_device.h"
#include "player_state.h"

#include <string>

// Part of the main tick: the subtitles shown as the settings say and placed
// at subtitlePlace (per cent of the picture's height, see MciPort); then the
// next track a key asked for. Returns true when the LCD's track label
// changed (it is to be printed), with trackLabel and its timer set.
bool TrackStep(PlayerState& state, MediaDevice& device, int subtitlePlace);

// The LCD's words for a track chosen: its kind ("字" subtitles, "音"
// sound), then its language and title, or "OFF" for no subtitles.
std::string TrackLabel(TrackKind kind, const TrackChoice& choice);
