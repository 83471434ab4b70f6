#pragma once

#include "player_state.h"

#include <string>

class SkinImage;

// Prints the title lines of a newly opened file on the text canvas: line 1
// in rows 20-39, line 2 in rows 40-59 and, smaller, in rows 80-99; their ink
// widths go to titleTextWidths[0] and [1] for the marquee.
void RenderTitleText(SkinImage& textCanvas, PlayerState& state, const std::string& line1,
                     const std::string& line2);
