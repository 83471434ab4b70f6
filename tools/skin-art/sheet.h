#pragma once

#include "canvas.h"
#include "theme.h"

#include <string>
#include <vector>

namespace art {

// The whole 640 x 400 skin sheet in one theme.
Canvas PaintSheet(const Theme& theme);

// Problems that would show in the player (a lit look spilling outside its
// control, a glyph with a keyed colour, ...); empty when the sheet is sound.
std::vector<std::string> CheckSheet(const Canvas& sheet);
std::vector<std::string> CheckTextCanvas(const Canvas& text);

} // namespace art
