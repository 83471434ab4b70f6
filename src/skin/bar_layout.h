#pragma once

#include "player_codes.h"

// The control bar's layout, written once: where the mouse hits each control,
// where the control lights and where its lit look lies in the skin sheet.
// Panel pixels from the bar's top-left corner, which is also the sheet's.
// Plain numbers, so the tool that draws the sheets reads them too.
namespace bar {

struct Rect {
    int x, y, width, height;
};
struct Point {
    int x, y;
};

// The bar's window.
constexpr int kWidth = 406;
constexpr int kHeight = 92;

// Most hit rectangles were laid out from a point this far left of the
// panel's edge; they keep that offset as a flag rather than in their x.
constexpr int kPanelOffsetX = 12;
// A lit look normally lies this many rows below the control's normal look.
constexpr int kLitRows = 100;

// What the mouse tests. Both edges count: a rectangle covers width + 1 by
// height + 1 pixels.
struct HitRect {
    Rect rect;
    bool offset; // rect.x counts from kPanelOffsetX

    constexpr Rect OnPanel() const
    {
        return {rect.x + (offset ? kPanelOffsetX : 0), rect.y, rect.width, rect.height};
    }
    constexpr HitRect Moved(int dx, int dy) const
    {
        return {{rect.x + dx, rect.y + dy, rect.width, rect.height}, offset};
    }
    constexpr bool Contains(int px, int py) const
    {
        const Rect r = OnPanel();
        return px >= r.x && px <= r.x + r.width && py >= r.y && py <= r.y + r.height;
    }
};

// Where the lit look of a rectangle comes from: kBelow, or a place in the sheet.
constexpr Point kBelow{-1, -1};
struct LitRect {
    Rect rect; // width by height pixels on the panel
    Point look = kBelow;

    constexpr bool Below() const { return look.x == kBelow.x && look.y == kBelow.y; }
    constexpr Point Source() const { return Below() ? Point{rect.x, rect.y + kLitRows} : look; }
};

constexpr int kNoLamp = -1;
struct Control {
    HitRect hit;
    LitRect lit;        // an empty rect: lights nothing of its own
    int lamp = kNoLamp; // its buttonLitTicks slot
};

// Keys, with their lamps. STILL has two lamps and looks on one key.
constexpr Control kPlay{{{224, 45, 37, 25}, true}, {{236, 45, 38, 25}}, lamp::kPlay};
constexpr Control kStillWhilePaused{
    {{263, 19, 28, 23}, true}, {{275, 19, 28, 23}, {412, 170}}, lamp::kStillWhilePaused};
constexpr Control kStillWhilePlaying{
    {{263, 19, 28, 23}, true}, {{275, 19, 28, 23}}, lamp::kStillWhilePlaying};
constexpr Control kStop{{{225, 19, 37, 23}, true}, {{237, 19, 37, 23}}, lamp::kStop};
constexpr Control kBack{{{196, 73, 46, 13}, true}, {{208, 73, 46, 13}}, lamp::kBack};
constexpr Control kNext{{{244, 73, 46, 13}, true}, {{256, 73, 46, 13}}, lamp::kNext};
constexpr Control kRewind{{{196, 45, 28, 25}, true}, {{208, 45, 28, 25}}, lamp::kRewind};
constexpr Control kFastForward{{{263, 45, 28, 25}, true}, {{275, 45, 28, 25}}, lamp::kFastForward};
// ZOOM - and ZOOM + are two halves of one rocker that lights whole.
constexpr Control kSmaller{
    {{128, 73, 19, 13}, true}, {{140, 73, 38, 13}, {462, 45}}, lamp::kSmaller};
constexpr Control kLarger{{{147, 73, 19, 13}, true}, {{140, 73, 38, 13}, {462, 30}}, lamp::kLarger};
constexpr Control kFile{{{196, 19, 28, 23}, true}, {{208, 19, 28, 23}}, lamp::kFile};
constexpr Control kConfig{{{6, 21, 34, 13}, true}, {{18, 21, 34, 13}}, lamp::kConfig};
// FULL's lit look sits one column right of the key.
constexpr Control kFull{{{168, 73, 24, 13}, true}, {{179, 73, 24, 13}, {180, 173}}, lamp::kFull};
constexpr Control kPower{{{4, 66, 37, 20}, true}, {{17, 66, 36, 20}}, lamp::kPower};

// Every key with a lamp, in slot order.
constexpr const Control* kLampControls[] = {
    &kPlay,
    &kStillWhilePaused,
    &kStillWhilePlaying,
    &kStop,
    &kBack,
    &kNext,
    &kRewind,
    &kFastForward,
    &kSmaller,
    &kLarger,
    &kFile,
    &kConfig,
    &kFull,
    &kPower,
};

// Mode keys: lit while their mode is on.
constexpr Control kRandom{{{7, 51, 32, 11}, true}, {{19, 51, 32, 11}}};
constexpr Control kRepeat{{{7, 38, 32, 11}, true}, {{19, 38, 32, 11}}};
constexpr Control kMinimise{{{295, 1, 13, 14}, false}, {}};
// Looks of keys in a state rather than pressed.
constexpr LitRect kPlayWithoutMedia{{237, 45, 37, 25}, {441, 126}};
constexpr LitRect kStillHeldWhilePaused{{275, 19, 28, 23}, {479, 100}};

// The display glass: what a press on it changes, and the marks it lights.
constexpr Control kTimeDisplay{{{117, 55, 72, 13}, true}, {}};
// The counter's unit: CNT and ms in milliseconds, FRAME in frames.
constexpr Rect kMarkCount{141, 48, 15, 5};
constexpr Rect kMarkMs{181, 48, 15, 5};
constexpr Rect kMarkFrame{141, 48, 39, 5};
constexpr Control kAbButton{{{162, 20, 40, 6}, false}, {}};
constexpr Rect kMarkA{163, 22, 9, 5};
constexpr Rect kMarkB{173, 22, 4, 5}; // both points set
constexpr Rect kMarkLoop{179, 22, 21, 5};
constexpr Control kZoomDisplay{{{56, 57, 56, 13}, true}, {}};
constexpr Rect kZoomCaption{72, 51, 49, 4};
constexpr Rect kPercentSign{123, 62, 6, 6};
// The title window scrolls its text in the colours of a band a row short of
// the usual hundred below.
constexpr Control kTitleWindow{{{48, 27, 141, 19}, true}, {{60, 28, 141, 19}, {60, 127}}};
constexpr Rect kMarkTitle{61, 22, 30, 5};
constexpr Rect kMarkKhz{109, 22, 13, 5};
constexpr Rect kMarkKbps{142, 22, 16, 5};
// The top strip takes the title line from the second panel; the right button
// toggles it, and the pointer over it shows the position knob.
constexpr HitRect kTopStripHit{{59, 2, 234, 14}, false};
constexpr Rect kTopStrip{58, 0, 236, 17};
constexpr int kSecondPanelY = 200;

// The top rail: the logo dims while the player is inactive, and the search
// meter lights three pixels a level either way of its middle.
constexpr Rect kLogo{12, 0, 46, 16};
constexpr Rect kRewindLamp{340, 4, 6, 6};
constexpr Rect kPauseLamp{347, 4, 8, 6};
constexpr Rect kStillLamp{356, 4, 6, 6};
constexpr Rect kMeterLeft{312, 6, 27, 2}; // lit leftwards from its right end
constexpr Rect kMeterRight{362, 6, 27, 2};

// A knob is drawn at knob moved right by its value, gripped at grip moved
// the same, and let go when the pointer passes either end of its track.
struct KnobTrack {
    Rect knob;
    Point look;
    HitRect grip;
    int leftEnd, rightEnd; // from kPanelOffsetX
    int travel;
};
constexpr KnobTrack kPositionKnob{
    {62, 4, 23, 11}, {412, 30}, {{50, 2, 23, 11}, true}, 45, 300, 206};
constexpr KnobTrack kVolumeKnob{{61, 75, 15, 9}, {442, 30}, {{49, 75, 15, 9}, true}, 45, 122, 58};
// With a file open the right button leaves the position bar to itself.
constexpr HitRect kPositionBar{{50, 0, 294, 15}, true};

// The product badge, moved by where it has been dragged.
constexpr HitRect kBadgeHit{{134, 19, 70, 28}, false};
constexpr Rect kBadge{570, 370, 70, 28}; // its look; the white around it is see-through

} // namespace bar

// The jog dial inside the shuttle ring, or the index pad laid over both.
namespace jog {
constexpr bar::HitRect kArea{{302, 11, 73, 73}, true};
constexpr bar::HitRect kAreaRight{{302, 11, 77, 74}, true}; // for the right button
constexpr bar::Point kCentre{bar::kPanelOffsetX + 339, 48};
constexpr int kDialRadius = 32; // further out is the ring

// The dial's marker places, 0 at the top, clockwise; the ball's 17 x 17
// look is put 4 right and 8 up of the place.
constexpr int kDialPlaces = 12;
// A place or sector counted round the dial: any whole number into 0..count-1.
constexpr int Wrap(int value, int count) { return ((value % count) + count) % count; }
constexpr int kDialX[kDialPlaces] = {339, 350, 357, 359, 357, 350, 339, 328, 321, 319, 321, 328};
constexpr int kDialY[kDialPlaces] = {28, 31, 39, 48, 57, 65, 68, 65, 57, 48, 39, 31};
constexpr bar::Point kBallShift{4, -8};
constexpr bar::Rect kBall{412, 45, 17, 17};

// The ring's sectors and the 5 x 5 lamp of each level along its rim, left
// of the lamp column for a search backward, right for forward; lit below.
constexpr int kRingSectors = 32;
constexpr int kRingLevels = 10;
constexpr int kRingX[kRingLevels] = {0, 8, 14, 19, 24, 28, 31, 33, 34, 33};
constexpr int kRingY[kRingLevels] = {12, 13, 15, 18, 21, 27, 32, 39, 45, 51};
constexpr int kRingLampX = 349;
constexpr int kRingLampSize = 5;
} // namespace jog

// Where each key of the index pad (pad::, as padKey names them) lies on the
// bar while the pad is shown.
namespace pad {
// The pad's rectangle on the panel and its look in the sheet; a key's
// pressed look lies on the pad's look kLitRows lower.
constexpr bar::Rect kPanel{313, 11, 77, 74};
constexpr bar::Point kLook{520, 11};
constexpr bar::Point kKeyLookShift{kLook.x - kPanel.x, bar::kLitRows};

// A key is hit and lit at the same rectangle (hit with both edges).
using KeyRect = bar::Rect;
inline constexpr KeyRect kKeys[kKeyCount + 1] = {
    {0, 0, 0, 0},                                            // no key 0
    {316, 59, 13, 11}, {330, 59, 13, 11}, {344, 59, 13, 11}, // 1 2 3
    {316, 47, 13, 11}, {330, 47, 13, 11}, {344, 47, 13, 11}, // 4 5 6
    {316, 35, 13, 11}, {330, 35, 13, 11}, {344, 35, 13, 11}, // 7 8 9
    {316, 71, 13, 11}, {330, 71, 13, 11}, {344, 71, 13, 11}, // 0 +10 CL
    {316, 19, 35, 13},                                       // - BACK
    {352, 19, 35, 13},                                       // NEXT +
    {358, 55, 29, 15},                                       // ENTER
    {358, 71, 29, 11},                                       // ERASE
};
// Not a key: the display beside the digits, which shows the point count.
constexpr bar::HitRect kCountDisplay{{358, 35, 32, 18}, false};

// The key under the pointer, edges included; 0 for none. The keys do not
// overlap, so the order of the test does not matter.
inline int KeyAt(int x, int y)
{
    for (int key = 1; key <= kKeyCount; ++key) {
        if (bar::HitRect{kKeys[key], false}.Contains(x, y))
            return key;
    }
    return 0;
}
} // namespace pad
