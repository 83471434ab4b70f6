#pragma once

#include "player_state.h"

#include <string>

// Before the panel shows: the settings it steps are pulled into the range it
// shows, in place (a scan-line mode below Off is Off, above Mode5 Mode5;
// mask sizes 0..25), and the size mode becomes the panel's index (modes
// 1..5 are themselves, any other shows as FULL2).
void ShowPanelValues(PanelValues& panel, Settings& settings);

// The size mode the panel shows, as the settings keep it (1..5).
int PanelSizeMode(const PanelValues& panel);

// What the panel shows for each value.
std::string ScanModeText(int scanMode);      // "Off", "Auto", "Mode1" ... "Mode5"
std::string MaskSizeText(int percent);       // "%2d%"
std::string SizeModeText(int sizeModeIndex); // "100%", "200%", "300%", "FULL1", "FULL2"
