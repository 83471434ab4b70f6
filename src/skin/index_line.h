#pragma once

#include "player_state.h"
#include "playlist/index_files.h"
#include "skin/bar_layout.h"

class SkinSheets;

// The LCD window of the display glass and the green band it is lit from;
// the band lies in a scratch row of the canvas, below the panel.
constexpr int kLcdX = bar::kTitleWindow.lit.rect.x;
constexpr int kLcdY = bar::kTitleWindow.lit.rect.y;
constexpr int kLcdWidth = bar::kTitleWindow.lit.rect.width;
constexpr int kLcdHeight = bar::kTitleWindow.lit.rect.height;
constexpr int kBandY = bar::kTitleWindow.lit.look.y;

// Copies the clean green band onto the scratch row.
void RefreshBand(SkinSheets& sheets);
// Shows count columns of the text canvas from (column, row) in the LCD
// window at x: the glyphs take the band's green, the paper stays dark.
void PutLcdText(SkinSheets& sheets, int row, int column, int count, int x);

// The index line: the caption at the position (or, without captions, the
// small second title line), measured and centred for the LCD window and the
// top strip: printed on the text canvas and measured into the state when
// indexDisplayDirty counts down to 1. The bar step runs it before drawing.
void PrepareIndexLine(SkinSheets& sheets, PlayerState& state, const IndexStore& index);
// The caption line centred in the LCD window.
void DrawIndexLineInLcd(SkinSheets& sheets, const PlayerState& state);
// The index line in the top strip, with the position knob faded over it
// while the mouse is near.
void DrawTopStrip(SkinSheets& sheets, const PlayerState& state);
