#pragma once

#include "playback/media_device.h"
#include "playback/open_entry.h"
#include "player_state.h"

#include <string>

// An entry the device could not open (empty, cut short, missing, not media):
// the title line says so, and after a short pause the list goes on by its
// order, repeat and random rules. When no entry of the list can be played,
// the player stops there instead of going round for ever.

// How long the title shows the failure before the list goes on.
inline constexpr int kUnplayableShownMs = 2000;

// The title line shown for such an entry.
std::string UnplayableLine(const std::string& fileName);

// The title line shown for files named to the player that are not there.
std::string NotFoundLine(const std::string& names);

// Opening found nothing open on the device: closes it, counts the failure
// and starts the pause before the next entry. (The device has already said
// why, with the path, on standard error.)
void MarkUnplayable(PlayerState& state, MediaDevice& device);

// The tick's part: the pause runs down by the time a main tick stands for
// (tickMs); at its end the next entry opens (the current one when
// transport.openCurrentAfter asks for it: a notice was shown before it),
// or, when every entry of the list failed in a row, the player stays
// stopped.
void SkipUnplayableStep(PlayerState& state, MediaDevice& device, OpenHost& host, int tickMs);
