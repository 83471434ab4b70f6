/*
 * Lights the control bar's fixed lamps. Each draw function tests the player state, then either
 * copies lit looks from the skin's source sheet over the bar or hands a rectangle to the sheets'
 * own PutLit. Control buttons light while their buttonLitTicks entry is positive. They sit in two
 * arrays so that the caller can draw the first group through DrawPanelLamps and the second through
 * DrawLateLamps at a later point of its own order.
 */
#include "skin/panel_lamps.h"

#include "playback/file_facts.h"
#include "skin/bar_layout.h"
#include "skin/skin_glyphs.h"
#include "skin/skin_sheets.h"

#include <algorithm>
#include <array>

namespace {
// In slot order; FILE, CONFIG, FULL and POWER come after the dial.
constexpr const bar::Control* kEarlyControls[] = {
    &bar::kPlay, &bar::kStillWhilePaused, &bar::kStillWhilePlaying, &bar::kStop,    &bar::kBack,
    &bar::kNext, &bar::kRewind,           &bar::kFastForward,       &bar::kSmaller, &bar::kLarger,
};
constexpr const bar::Control* kLateControls[] = {&bar::kFile, &bar::kConfig, &bar::kFull,
                                                 &bar::kPower};

void PutLit(SkinSheets& sheets, const bar::LitRect& lit)
{
    const bar::Rect& r = lit.rect;
    // A LitRect whose Below() holds goes to the sheets' PutLit as a bare rectangle; otherwise its
    // look at lit.look is copied onto rect.
    if (lit.Below())
        sheets.PutLit(r.x, r.y, r.width, r.height);
    else
        sheets.PutRegion(SkinSheets::kSource, r.x, r.y, lit.look.x, lit.look.y, r.width, r.height);
}
void PutLit(SkinSheets& sheets, const bar::Rect& r) { PutLit(sheets, bar::LitRect{r}); }

void PutKnob(SkinSheets& sheets, const bar::KnobTrack& track, int value)
{
    const bar::Rect& k = track.knob;
    // The knob is drawn value pixels right of its rect, so value 20 on a knob at x 300 lands at
    // 320; value is not clamped here.
    sheets.PutRegion(SkinSheets::kSource, k.x + value, k.y, track.look.x, track.look.y, k.width,
                     k.height);
}

template <std::size_t N>
void DrawLitControls(SkinSheets& sheets, const PlayerState& s,
                     const bar::Control* const (&controls)[N])
{
    for (const bar::Control* c : controls) {
        // The control's lamp index selects its tick count, and a count of zero or below leaves the
        // control unlit.
        if (s.bar.buttonLitTicks[c->lamp] <= 0)
            continue;
        PutLit(sheets, c->lit);
    }
}

int Digit(int value) { return std::clamp(value, 0, 9); }

void DrawRates(SkinSheets& sheets, const PlayerState& s)
{
    PutLit(sheets, bar::kMarkKhz);
    const std::array<int, 5> digits = RateDigits(s.media);
    // A zero first digit is left blank rather than drawn as 0.
    if (digits[0] != 0)
        PutGlyph(sheets, kTinyDigits, Digit(digits[0]), 127, 22);
    PutGlyph(sheets, kTinyDigits, Digit(digits[1]), 132, 22);
    PutGlyph(sheets, kTinyDigits, Digit(digits[2]), 137, 22);
    PutLit(sheets, bar::kMarkKbps);
    PutGlyph(sheets, kTinyDigits, Digit(digits[3]), 99, 22);
    PutGlyph(sheets, kTinyDigits, Digit(digits[4]), 104, 22);
}

// PLAY in its look without media.
void DrawPlayWithoutMedia(SkinSheets& sheets) { PutLit(sheets, bar::kPlayWithoutMedia); }

// The lamp right of the meter: the picture stands still.
void LightStillLamp(SkinSheets& sheets) { PutLit(sheets, bar::kStillLamp); }
} // namespace

void DrawPanelLamps(SkinSheets& sheets, const PlayerState& s)
{
    if (s.transport.abRepeatState != AbRepeat::kOff) {
        PutLit(sheets, bar::kMarkA);
        PutLit(sheets, bar::kMarkLoop);
        // A and LOOP light in every A-B state but off; B joins them only while looping.
        if (s.transport.abRepeatState == AbRepeat::kLooping)
            PutLit(sheets, bar::kMarkB);
    }
    if (s.media.isMp3 || s.media.audioRates)
        DrawRates(sheets, s);
    if (s.transport.mediaClosed)
        DrawPlayWithoutMedia(sheets);
    if (s.transport.paused) {
        PutLit(sheets, bar::kPauseLamp);
        PutLit(sheets, bar::kStillHeldWhilePaused);
    }
    if (s.settings.randomMode)
        PutLit(sheets, bar::kRandom.lit);
    if (s.settings.repeatMode)
        PutLit(sheets, bar::kRepeat.lit);
    DrawLitControls(sheets, s, kEarlyControls);
}

void DrawSearchMeter(SkinSheets& sheets, const PlayerState& s)
{
    // The meter holds nine steps of three pixels each way.
    const int level = std::clamp(s.transport.searchLevel, -9, 9);
    // With media closed and no forward search, only the still lamp lights and no backward bar is
    // drawn.
    if (s.transport.mediaClosed && level <= 0) {
        LightStillLamp(sheets);
    } else if (level < 0) {
        // Unless frame stepping, the backward bar grows left from the meter's right edge; level -4
        // starts 12 pixels left of that edge and is 12 wide.
        if (!s.transport.frameStep)
            sheets.PutLit(bar::kMeterLeft.x + bar::kMeterLeft.width + 3 * level, bar::kMeterLeft.y,
                          -3 * level, bar::kMeterLeft.height);
        PutLit(sheets, bar::kRewindLamp);
        LightStillLamp(sheets);
    } else if (level == 0) {
        if (s.transport.paused) {
            LightStillLamp(sheets);
            DrawPlayWithoutMedia(sheets);
        }
    } else if (!s.transport.frameStep) {
        // Level 5 lights 15 pixels rightwards from the meter's left edge; while frame stepping, no
        // bar is drawn in either direction.
        sheets.PutLit(bar::kMeterRight.x, bar::kMeterRight.y, 3 * level, bar::kMeterRight.height);
    }
}

void DrawLateLamps(SkinSheets& sheets, const PlayerState& s)
{
    DrawLitControls(sheets, s, kLateControls);
}

void DrawKnobs(SkinSheets& sheets, const PlayerState& s)
{
    PutKnob(sheets, bar::kPositionKnob, s.bar.positionKnobX);
    PutKnob(sheets, bar::kVolumeKnob, s.bar.volumeLevel);
}

void DrawInactiveLogo(SkinSheets& sheets, const PlayerState& s)
{
    if (!s.windows.appActive)
        PutLit(sheets, bar::kLogo);
}
