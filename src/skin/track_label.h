#pragma once

#include <string>

class SkinImage;
class SkinSheets;

// The track a key chose, on the LCD where the zoom per cent shows: printed
// once on the text canvas when it is chosen, then drawn from there while
// its timer runs.
void PrintTrackLabel(SkinImage& textCanvas, const std::string& label);
void DrawTrackLabel(SkinSheets& sheets);
