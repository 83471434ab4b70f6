#pragma once

#include "skin/bar_layout.h"

#include <QPoint>
#include <QRect>

// Where the player looks for every piece of the sheet: the bar's layout
// table, as Qt rectangles for painting. The panel rectangles are the ones
// the mouse handling hit-tests; a control's second look lies kLitRows below
// its normal look.
namespace art::layout {

constexpr QRect Q(const bar::Rect& r) { return QRect(r.x, r.y, r.width, r.height); }
constexpr QPoint Q(const bar::Point& p) { return QPoint(p.x, p.y); }

constexpr int kSheetWidth = 640;
constexpr int kSheetHeight = 400;
constexpr int kPanelWidth = 407;
constexpr int kPanelHeight = 93;
constexpr int kLitRows = bar::kLitRows;
constexpr int kSecondPanelY = bar::kSecondPanelY;

// Keys, where they light.
constexpr QRect kPlay = Q(bar::kPlay.lit.rect);
constexpr QRect kPlayFace = Q(bar::kPlayWithoutMedia.rect); // also the "no media" look
constexpr QRect kStill = Q(bar::kStillWhilePlaying.lit.rect);
constexpr QRect kStop = Q(bar::kStop.lit.rect);
constexpr QRect kFile = Q(bar::kFile.lit.rect);
constexpr QRect kRew = Q(bar::kRewind.lit.rect);
constexpr QRect kFf = Q(bar::kFastForward.lit.rect);
constexpr QRect kBack = Q(bar::kBack.lit.rect);
constexpr QRect kNext = Q(bar::kNext.lit.rect);
constexpr QRect kZoom = Q(bar::kLarger.lit.rect);
constexpr QRect kFull = Q(bar::kFull.lit.rect);
constexpr int kFullLitShift = bar::kFull.lit.look.x - bar::kFull.lit.rect.x;
constexpr QRect kConfig = Q(bar::kConfig.lit.rect);
constexpr QRect kPower = Q(bar::kPower.lit.rect);
constexpr QRect kRandom = Q(bar::kRandom.lit.rect);
constexpr QRect kRepeat = Q(bar::kRepeat.lit.rect);
constexpr QRect kMinimise = Q(bar::kMinimise.hit.OnPanel());

// Display glass and what is printed in it.
constexpr QRect kGlass{55, 17, 151, 53}; // including its rim
constexpr QRect kTitleWindow = Q(bar::kTitleWindow.lit.rect);
constexpr QRect kTitleBand(Q(bar::kTitleWindow.lit.look), kTitleWindow.size());
constexpr QRect kMarkTitle = Q(bar::kMarkTitle);
constexpr QRect kMarkKhz = Q(bar::kMarkKhz);
constexpr QRect kMarkKbps = Q(bar::kMarkKbps);
constexpr QRect kMarkA = Q(bar::kMarkA);
constexpr QRect kMarkB = Q(bar::kMarkB);
constexpr QRect kMarkLoop = Q(bar::kMarkLoop);
constexpr QRect kMarkCount = Q(bar::kMarkCount);
constexpr QRect kMarkFrame = Q(bar::kMarkFrame);
constexpr QRect kMarkMs = Q(bar::kMarkMs);
constexpr QRect kZoomCaption = Q(bar::kZoomCaption);
constexpr QRect kPercent = Q(bar::kPercentSign);
constexpr int kTimeY = 55;    // 6 x 13 cells
constexpr int kNumbersY = 57; // 6 x 11 cells
constexpr int kTimeCells[] = {128, 136, 144, 152, 160, 168, 176, 184, 192};
constexpr int kNumberCells[] = {68, 76, 84, 92, 100, 108, 116};

// Top rail.
constexpr QRect kLogo = Q(bar::kLogo); // its second look: the player inactive
constexpr QRect kTopStrip = Q(bar::kTopStrip);
constexpr int kKnobTrackX = bar::kPositionKnob.knob.x; // position knob: x = 62 + 0..206, y = 4
constexpr int kKnobTravel = bar::kPositionKnob.travel;
constexpr QRect kMeterLeft = Q(bar::kMeterLeft);   // lit leftwards from 339
constexpr QRect kMeterRight = Q(bar::kMeterRight); // lit rightwards from 362
constexpr QRect kRewLamp = Q(bar::kRewindLamp);
constexpr QRect kPauseLamp = Q(bar::kPauseLamp);
constexpr QRect kStillLamp = Q(bar::kStillLamp);

// Volume fader: knob at x = 61 + 0..58, y = 75.
constexpr int kVolumeX = bar::kVolumeKnob.knob.x;

// Jog dial and shuttle ring around the pixel (351, 48); the finger ball
// circles 20 pixels out from it.
constexpr int kJogCx = jog::kCentre.x;
constexpr int kJogCy = jog::kCentre.y;
using jog::kRingX;
using jog::kRingY;
constexpr int kRingLampLeft = jog::kRingLampX; // lamp x = 349 -/+ RX, 5 x 5

// Parts beside the panels.
constexpr int kGlyphX = 412; // digits 0-9, minus, H, M, S, 7 apart
constexpr int kGlyphPitch = 7;
constexpr int kTimeGlyphY = 0;    // 6 x 13
constexpr int kNumberGlyphY = 15; // 6 x 11
constexpr QRect kPositionKnob(Q(bar::kPositionKnob.look), Q(bar::kPositionKnob.knob).size());
constexpr QRect kVolumeKnob(Q(bar::kVolumeKnob.look), Q(bar::kVolumeKnob.knob).size());
constexpr QRect kZoomPlusLit(Q(bar::kLarger.lit.look), kZoom.size());
constexpr QRect kZoomMinusLit(Q(bar::kSmaller.lit.look), kZoom.size());
constexpr QRect kBall = Q(jog::kBall);
constexpr int kTinyGlyphY = 65; // 4 x 5, x = 412 + 5d
constexpr int kPadRedY = 70;    // 7 x 15, x = 412 + 7d
constexpr int kPadGreenY = 85;
constexpr QPoint kPlayNoMedia = Q(bar::kPlayWithoutMedia.look);
constexpr QPoint kStillPaused = Q(bar::kStillHeldWhilePaused.look);
constexpr QPoint kStillPressed = Q(bar::kStillWhilePaused.lit.look);
constexpr QRect kPad(Q(pad::kLook), Q(pad::kPanel).size());
constexpr QPoint kPadOnPanel = Q(pad::kPanel).topLeft();
constexpr QRect kBadge = Q(bar::kBadge);

} // namespace art::layout
