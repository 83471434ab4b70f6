#include "skin/jog_panel.h"

#include "skin/index_pad.h"
#include "skin/skin_sheets.h"

#include <algorithm>
#include <cstdlib>

namespace {
// The dial's twelve marker places, 0 at the top, clockwise.
constexpr int kDialPlaces = 12;
constexpr int kDialX[kDialPlaces] = {339, 350, 357, 359, 357, 350, 339, 328, 321, 319, 321, 328};
constexpr int kDialY[kDialPlaces] = {28, 31, 39, 48, 57, 65, 68, 65, 57, 48, 39, 31};

// The lamp of each level along the ring's rim.
constexpr int kRingLevels = 10;
constexpr int kRingX[kRingLevels] = {0, 8, 14, 19, 24, 28, 31, 33, 34, 33};
constexpr int kRingY[kRingLevels] = {12, 13, 15, 18, 21, 27, 32, 39, 45, 51};
constexpr int kRingCentreX = 349;

int Wrap(int value, int count) { return ((value % count) + count) % count; }

void DrawDial(SkinSheets& sheets, const PlayerState& s)
{
    const int place = Wrap(s.bar.dialMarkPos, kDialPlaces);
    sheets.PutRegionSkipWhite(SkinSheets::kSource, kDialX[place] + 4, kDialY[place] - 8, 412, 45,
                              17, 17);
}

void DrawRingLamp(SkinSheets& sheets, const PlayerState& s)
{
    const int level = std::min(std::abs(std::clamp(s.bar.ringLevel, -9, 9)), kRingLevels - 1);
    const int x = s.bar.ringLevel < 0 ? kRingCentreX - kRingX[level] : kRingCentreX + kRingX[level];
    const int y = kRingY[level];
    sheets.FadeInRegion(SkinSheets::kSource, x, y, x, y + 100, 5, 5, s.bar.ringFade);
}
} // namespace

void DrawJogPanel(SkinSheets& sheets, const PlayerState& s)
{
    if (s.settings.indexPadShown != 0) {
        DrawIndexPad(sheets, s);
        return;
    }
    DrawDial(sheets, s);
    if (s.bar.ringLampShown != 0)
        DrawRingLamp(sheets, s);
}
