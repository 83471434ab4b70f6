#pragma once

#include <string>

class SkinImage;
class SkinSheets;

// The track a key chose, on the LCD where the zoom per cent shows: printed
// once on the text canvas when it is chosen, then drawn from there while
// its timer runs.
void PrintTrackLabel(SkinImage& textCanvas, const std::string& label);
void DrawTrackLabel(SkinSheets& sheets);

// The speed of play, shown in the same place while it is not 1.0 and no
// track label or size shows; printed on a row of its own. False when the
// canvas is not there yet.
bool PrintSpeedLabel(SkinImage& textCanvas, const std::string& label);
void DrawSpeedLabel(SkinSheets& sheets);
