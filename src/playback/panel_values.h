#pragma once

#include "player_state.h"

#include <string>

// The control panel's values, loaded from the state and read back from it.
// Out-of-range values are pulled into range on the way in: a scan-line mode
// below 1 is Off (0), above 5 Mode5 (6); mask sizes stay within 0..25; size
// modes 1..5 are themselves, any other shows as FULL2.
void ShowPanelValues(PanelValues& panel, int scanMode, int maskEnabled, int maskTop, int maskBottom,
                     int sizeMode);

// 0: the scan-line mode, 1: whether the masks apply (always 1), 2 and 3: the
// top and bottom mask sizes, 4: the size mode; anything else 0.
enum class PanelItem {
    kScanMode = 0,
    kMaskEnabled = 1,
    kMaskTop = 2,
    kMaskBottom = 3,
    kSizeMode = 4
};
int PanelValue(const PanelValues& panel, PanelItem item);

// What the panel shows for each value.
std::string ScanModeText(int scanMode);      // "Off", "Auto", "Mode1" ... "Mode5"
std::string MaskSizeText(int percent);       // "%2d%"
std::string SizeModeText(int sizeModeIndex); // "100%", "200%", "300%", "FULL1", "FULL2"
