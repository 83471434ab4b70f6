#pragma once

#include "canvas.h"
#include "theme.h"

// The jog dial with the shuttle ring round it, and the search meter above.
namespace art {

// Dial, groove and ring, supersampled so their round edges blend into the
// face beneath.
void PaintJog(Canvas& c, const Theme& t);
// The ring's lamps, one per search level and direction.
void PaintRingLamps(Canvas& c, const Theme& t, bool lit);
// Level bars both ways and the reverse, pause and standby lamps.
void PaintSearchMeter(Canvas& c, const Theme& t, bool lit);

} // namespace art
