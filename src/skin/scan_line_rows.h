#pragma once

#include "player_state.h"

#include <vector>

// The rows of the full screen that the mask covers in black, and the
// caption band under the picture.
struct ScanLineRows {
    std::vector<int> rows; // screen rows, ascending, each once
    bool band = false;     // the caption band is shown
    int bandWidth = 0;
    int bandHeight = 0;
};

// Works the rows out from the state, in this order of tests for each screen
// row: the top mask, the caption band, the bottom mask (the masks only while
// maskEnabled), then the scan-line mode:
//   0 Off none; 1 Auto by the picture's vertical scale r (picture rows only,
//   counted from 1: r >= 2 masks row i when i mod trunc(r) >= trunc(r / 2),
//   1 < r < 2 the odd ones, r <= 1 none); 2 Mode1 j mod 2 = 0; 3 Mode2 j mod 3
//   in {0, 1}; 4 Mode3 j mod 4 in {0, 1}; 5 Mode4 j mod 4 in {0, 1, 2};
//   6 Mode5 j mod 5 in {0, 1, 2}. A mode below 0 counts as Off, above 6 as
//   Mode5.
// The band is there when captions are on and the file has caption titles:
// screenHeight / 24 + 4 rows at the bottom of the screen.
ScanLineRows ScanLineMaskRows(const PlayerState& state);
// The same on a screen of `ratio` device pixels to a logical one, in device
// rows, so that the scan lines stay single screen rows: the modes and the
// masks' per cents count device rows, Auto takes the picture's scale in
// device rows, and the band covers the device rows of its logical place
// (its size stays logical, as the band's window is placed).
ScanLineRows ScanLineMaskDeviceRows(const PlayerState& state, double ratio);

// Where the subtitles' bottom line may sit, in per cent of the picture's
// height from its top: in full screen above the bottom mask and the caption
// band, where they cover the picture's foot; 100 (their own place)
// elsewhere. The scan lines cover subtitles as they cover the picture.
int SubtitlePlace(const PlayerState& state);
