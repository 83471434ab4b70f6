#pragma once

#include "canvas.h"
#include "theme.h"

// The jog dial with the shuttle ring round it, and the search meter above.
namespace art {

// Dial, groove and ring, supersampled so their round edges blend into the
// face beneath.
void PaintJog(Canvas& panel, const Theme& theme);
// The ring's lamps, one per search level and direction.
void PaintRingLamps(Canvas& panel, const Theme& theme, bool lit);
// Level bars both ways and the reverse, pause and standby lamps.
void PaintSearchMeter(Canvas& panel, const Theme& theme, bool lit);

} // namespace art
