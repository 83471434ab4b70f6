#pragma once

#include "canvas.h"
#include "pixel_font.h"
#include "theme.h"

// Bevelled push keys with a pictogram and a label, in their several looks.
namespace art {

struct Icon {
    int height;
    const char* rows[9];
};

namespace icons {
extern const Icon kEject, kStop, kPause, kPlay, kRewind, kForward, kBack, kNext, kPower, kMinimise,
    kMinus, kPlus, kFull;
}

int IconWidth(const Icon& icon);
void DrawIcon(Canvas& canvas, int x, int y, const Icon& icon, QRgb color);

enum class Arrange { Stacked, IconFirst, LabelFirst };

struct KeyFace {
    const Icon* icon = nullptr;
    const char* label = nullptr;
    Arrange arrange = Arrange::Stacked;
    bool rubber = false; // soft key pad key: no inner bevel, print fills the face
    bool largePrint = false;
};

struct KeyLook {
    bool pressed = false;
    QRgb iconInk = 0;
    QRgb labelInk = 0;
    bool iconGlow = false; // light bleeds around the pictogram
    bool labelGlow = false;
    QRgb tint = 0; // face tinted toward this by tintAlpha
    int tintAlpha = 0;
};

KeyLook NormalLook(const Theme& theme);
// Held down, its print lit in color.
KeyLook PressedLook(const Theme& theme, QRgb color);
// Not pressed, its pictogram lit (a state lamp).
KeyLook ArmedLook(const Theme& theme, QRgb color);
// Not pressed, pictogram and label lit (a mode that is on).
KeyLook BacklitLook(const Theme& theme, QRgb color);

// Draws the whole key inside rect; nothing outside it is touched.
void DrawKey(Canvas& canvas, const QRect& rect, const KeyFace& face, const KeyLook& look,
             const Theme& theme);

// Writes color where mask is set and bleeds a halo of it into the pixels
// around, never leaving clip.
void GlowInk(Canvas& canvas, const Canvas& mask, QPoint maskAt, QRgb color, const QRect& clip,
             int haloAlpha);

} // namespace art
