#include "skin/panel_lamps.h"

#include "skin/skin_glyphs.h"
#include "skin/skin_sheets.h"

#include <algorithm>

namespace {
struct LitControl {
    int slot;
    int x, y, width, height;
    int sx, sy; // where its lit look is; -1: 100 rows below the control
};

// In slot order; FILE, CONFIG, FULL and POWER come after the dial.
constexpr LitControl kEarlyControls[] = {
    {lamp::kPlay, 236, 45, 38, 25, -1, -1},
    {lamp::kStillWhilePaused, 275, 19, 28, 23, 412, 170},
    {lamp::kStillWhilePlaying, 275, 19, 28, 23, -1, -1},
    {lamp::kStop, 237, 19, 37, 23, -1, -1},
    {lamp::kBack, 208, 73, 46, 13, -1, -1},
    {lamp::kNext, 256, 73, 46, 13, -1, -1},
    {lamp::kRewind, 208, 45, 28, 25, -1, -1},
    {lamp::kFastForward, 275, 45, 28, 25, -1, -1},
    {lamp::kSmaller, 140, 73, 38, 13, 462, 45},
    {lamp::kLarger, 140, 73, 38, 13, 462, 30},
};
constexpr LitControl kLateControls[] = {
    {lamp::kFile, 208, 19, 28, 23, -1, -1},
    {lamp::kConfig, 18, 21, 34, 13, -1, -1},
    {lamp::kFull, 179, 73, 24, 13, 180, 173}, // its lit look sits a column further right
    {lamp::kPower, 17, 66, 36, 20, -1, -1},
};

template <std::size_t N>
void DrawLitControls(SkinSheets& sheets, const PlayerState& s, const LitControl (&controls)[N])
{
    for (const LitControl& c : controls) {
        if (s.bar.buttonLitTicks[c.slot] <= 0)
            continue;
        if (c.sx < 0)
            sheets.PutLit(c.x, c.y, c.width, c.height);
        else
            sheets.PutRegion(SkinSheets::kSource, c.x, c.y, c.sx, c.sy, c.width, c.height);
    }
}

int Digit(int value) { return std::clamp(value, 0, 9); }

void DrawMp3Rates(SkinSheets& sheets, const PlayerState& s)
{
    sheets.PutLit(109, 22, 13, 5); // kHz
    if (s.media.bitrateHundreds != 0)
        PutGlyph(sheets, kTinyDigits, Digit(s.media.bitrateHundreds), 127, 22);
    PutGlyph(sheets, kTinyDigits, Digit(s.media.bitrateTens), 132, 22);
    PutGlyph(sheets, kTinyDigits, Digit(s.media.bitrateUnits), 137, 22);
    sheets.PutLit(142, 22, 16, 5); // kbps
    PutGlyph(sheets, kTinyDigits, Digit(s.media.sampleRateTens), 99, 22);
    PutGlyph(sheets, kTinyDigits, Digit(s.media.sampleRateUnits), 104, 22);
}

// PLAY in its look without media.
void DrawPlayWithoutMedia(SkinSheets& sheets)
{
    sheets.PutRegion(SkinSheets::kSource, 237, 45, 441, 126, 37, 25);
}

// The lamp right of the meter: the picture stands still.
void LightStillLamp(SkinSheets& sheets) { sheets.PutLit(356, 4, 6, 6); }
} // namespace

void DrawPanelLamps(SkinSheets& sheets, const PlayerState& s)
{
    if (s.transport.abRepeatState != 0) {
        sheets.PutLit(163, 22, 9, 5);  // A-
        sheets.PutLit(179, 22, 21, 5); // LOOP
        if (s.transport.abRepeatState == 4)
            sheets.PutLit(173, 22, 4, 5); // B: both points are set
    }
    if (s.media.isMp3 == 1)
        DrawMp3Rates(sheets, s);
    if (s.transport.mediaClosed == 1)
        DrawPlayWithoutMedia(sheets);
    if (s.transport.paused == 1) {
        sheets.PutLit(347, 4, 8, 6);
        sheets.PutRegion(SkinSheets::kSource, 275, 19, 479, 100, 28, 23); // STILL held down
    }
    if (s.settings.randomMode == 1)
        sheets.PutLit(19, 51, 32, 11);
    if (s.settings.repeatMode == 1)
        sheets.PutLit(19, 38, 32, 11);
    DrawLitControls(sheets, s, kEarlyControls);
}

void DrawSearchMeter(SkinSheets& sheets, const PlayerState& s)
{
    // The meter holds nine steps of three pixels each way.
    const int level = std::clamp(s.transport.searchLevel, -9, 9);
    if (s.transport.mediaClosed == 1 && level <= 0) {
        LightStillLamp(sheets);
    } else if (level < 0) {
        if (s.transport.frameStep != 1)
            sheets.PutLit(339 + 3 * level, 6, -3 * level, 2);
        sheets.PutLit(340, 4, 6, 6);
        LightStillLamp(sheets);
    } else if (level == 0) {
        if (s.transport.paused == 1) {
            LightStillLamp(sheets);
            DrawPlayWithoutMedia(sheets);
        }
    } else if (s.transport.frameStep != 1) {
        sheets.PutLit(362, 6, 3 * level, 2);
    }
}

void DrawLateLamps(SkinSheets& sheets, const PlayerState& s)
{
    DrawLitControls(sheets, s, kLateControls);
}

void DrawKnobs(SkinSheets& sheets, const PlayerState& s)
{
    sheets.PutRegion(SkinSheets::kSource, s.bar.positionKnobX + 62, 4, 412, 30, 23, 11);
    sheets.PutRegion(SkinSheets::kSource, s.bar.volumeLevel + 61, 75, 442, 30, 15, 9);
}

void DrawInactiveLogo(SkinSheets& sheets, const PlayerState& s)
{
    if (s.windows.appActive == 0)
        sheets.PutLit(12, 0, 46, 16);
}
