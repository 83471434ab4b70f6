#pragma once

#include <QPoint>
#include <QRect>

// Where the player looks for every piece of the sheet. The panel rectangles
// are the ones the mouse handling hit-tests; a control's second look lies
// kLitRows below its normal look.
namespace art::layout {

constexpr int kSheetWidth = 640;
constexpr int kSheetHeight = 400;
constexpr int kPanelWidth = 407;
constexpr int kPanelHeight = 93;
constexpr int kLitRows = 100;
constexpr int kSecondPanelY = 200;

// Keys.
constexpr QRect kPlay{236, 45, 38, 25};
constexpr QRect kPlayFace{237, 45, 37, 25}; // also the "no media" look
constexpr QRect kStill{275, 19, 28, 23};
constexpr QRect kStop{237, 19, 37, 23};
constexpr QRect kFile{208, 19, 28, 23};
constexpr QRect kRew{208, 45, 28, 25};
constexpr QRect kFf{275, 45, 28, 25};
constexpr QRect kBack{208, 73, 46, 13};
constexpr QRect kNext{256, 73, 46, 13};
constexpr QRect kZoom{140, 73, 38, 13};
constexpr QRect kFull{179, 73, 24, 13};
constexpr int kFullLitShift = 1; // its lit look sits one column further right
constexpr QRect kConfig{18, 21, 34, 13};
constexpr QRect kPower{17, 66, 36, 20};
constexpr QRect kRandom{19, 51, 32, 11};
constexpr QRect kRepeat{19, 38, 32, 11};
constexpr QRect kMinimise{295, 1, 13, 14};

// Display glass and what is printed in it.
constexpr QRect kGlass{55, 17, 151, 53}; // including its rim
constexpr QRect kTitleWindow{60, 28, 141, 19};
constexpr QRect kTitleBand{60, 127, 141, 19};
constexpr QRect kMarkTitle{61, 22, 30, 5};
constexpr QRect kMarkKhz{109, 22, 13, 5};
constexpr QRect kMarkKbps{142, 22, 16, 5};
constexpr QRect kMarkA{163, 22, 9, 5};
constexpr QRect kMarkB{173, 22, 4, 5};
constexpr QRect kMarkLoop{179, 22, 21, 5};
constexpr QRect kMarkCount{141, 48, 15, 5};
constexpr QRect kMarkFrame{141, 48, 39, 5};
constexpr QRect kMarkMs{181, 48, 15, 5};
constexpr QRect kZoomCaption{72, 51, 49, 4};
constexpr QRect kPercent{123, 62, 6, 6};
constexpr int kTimeY = 55;      // 6 x 13 cells
constexpr int kNumbersY = 57;   // 6 x 11 cells
constexpr int kTimeCells[] = {128, 136, 144, 152, 160, 168, 176, 184, 192};
constexpr int kNumberCells[] = {68, 76, 84, 92, 100, 108, 116};

// Top rail.
constexpr QRect kLogo{12, 0, 46, 16}; // its second look: the player inactive
constexpr QRect kTopStrip{58, 0, 236, 17};
constexpr int kKnobTrackX = 62; // position knob: x = 62 + 0..206, y = 4
constexpr int kKnobTravel = 206;
constexpr QRect kMeterLeft{312, 6, 27, 2};  // lit leftwards from 339
constexpr QRect kMeterRight{362, 6, 27, 2}; // lit rightwards from 362
constexpr QRect kRewLamp{340, 4, 6, 6};
constexpr QRect kPauseLamp{347, 4, 8, 6};
constexpr QRect kStillLamp{356, 4, 6, 6};

// Volume fader: knob at x = 61 + 0..58, y = 75.
constexpr int kVolumeX = 61;

// Jog dial and shuttle ring around the pixel (351, 48); the finger ball
// circles 20 pixels out from it.
constexpr int kJogCx = 351;
constexpr int kJogCy = 48;
constexpr int kRingX[10] = {0, 8, 14, 19, 24, 28, 31, 33, 34, 33};
constexpr int kRingY[10] = {12, 13, 15, 18, 21, 27, 32, 39, 45, 51};
constexpr int kRingLampLeft = 349; // lamp x = 349 -/+ RX, 5 x 5

// Parts beside the panels.
constexpr int kGlyphX = 412;      // digits 0-9, minus, H, M, S, 7 apart
constexpr int kGlyphPitch = 7;
constexpr int kTimeGlyphY = 0;    // 6 x 13
constexpr int kNumberGlyphY = 15; // 6 x 11
constexpr QRect kPositionKnob{412, 30, 23, 11};
constexpr QRect kVolumeKnob{442, 30, 15, 9};
constexpr QRect kZoomPlusLit{462, 30, 38, 13};
constexpr QRect kZoomMinusLit{462, 45, 38, 13};
constexpr QRect kBall{412, 45, 17, 17};
constexpr int kTinyGlyphY = 65; // 4 x 5, x = 412 + 5d
constexpr int kPadRedY = 70;    // 7 x 15, x = 412 + 7d
constexpr int kPadGreenY = 85;
constexpr QPoint kPlayNoMedia{441, 126};
constexpr QPoint kStillPaused{479, 100};
constexpr QPoint kStillPressed{412, 170};
constexpr QRect kPad{520, 11, 77, 74};
constexpr QPoint kPadOnPanel{313, 11};
constexpr QRect kBadge{570, 370, 70, 28};

} // namespace art::layout
