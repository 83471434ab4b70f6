#pragma once

#include "player_state.h"

// Where the picture goes on the full screen for fullScreenSizeMode, into
// destX, destY, destWidth and destHeight (screen pixels, before the top
// margin is added for the device):
//   1 to 3: the largest whole multiple of the native size up to the mode that
//           fits the screen, centred; when not even the native size fits, the
//           largest size that fits, as mode 4;
//   4:      the native size scaled to fit the screen (single precision,
//           truncated), centred;
//   5 and any other value: the whole screen.
// Mode 0 keeps the destination and only halves the native size into the
// windowed size fields. A picture without a size (sound only) never divides.
void SetFullScreenDestination(PlayerState& state);
