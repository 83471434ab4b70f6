// The control bar's mouse: hit tests, presses, drags and releases against a
// recording device. Client pixels; the panel's controls sit 12 pixels right
// of their places in the sheet.
#include "controls/bar_mouse.h"
#include "controls/pointer_sector.h"
#include "skin/bar_layout.h"
#include "support/list_entries.h"
#include "support/mouse_rig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Commands = std::vector<std::string>;

// The jog dial's centre. The dial, ring and index pad tests give their points as offsets from it,
// so the hit radius and sector counts can be read directly from the numbers.
constexpr int kDialX = jog::kCentre.x;
constexpr int kDialY = jog::kCentre.y;

// MouseRig provides the player state s, the mouse under test, the recording port, waveOut, index
// and Take. Tests call Take wherever the tick should carry out what the presses only requested.
struct BarMouseTest : ::testing::Test, MouseRig {

    // Tests that reset s to a fresh PlayerState must set badgeGone again themselves, as the table
    // loops do.
    void SetUp() override
    {
        // The badge covers the A-B button and part of the title until it is gone.
        s.settings.badgeGone = true;
    }
    // A press followed by a release, so actions that wait for the release (open file, settings,
    // pad keys) also run. The false argument marks the window as not minimised.
    void Click(int x, int y)
    {
        mouse.LeftDown(x, y, false);
        mouse.LeftUp();
    }
    // Counts every lamp with positive lit ticks. The tables use it to check that a press lights
    // exactly one lamp.
    int LitLamps() const
    {
        int count = 0;
        for (int lamp : s.bar.buttonLitTicks)
            count += lamp > 0;
        return count;
    }
};

// --- hit tests ---------------------------------------------------------------

struct EdgeCase {
    const char* name;
    int x, y;
    // The number of the lamp the hit should light. The table pairs each control's last pixel with
    // the first pixel beyond it.
    int lamp; // lit by the press, -1: none and the window moves
};

// Settings lights at (52,34) but not at (53,34) or (52,35), so each rectangle's right and bottom
// edges are inclusive. Where rectangles overlap, the row names the control that must win, such as
// rewind over play at (236,70).
const EdgeCase kEdges[] = {
    {"settings right-bottom corner", 52, 34, 15},
    {"beyond settings to the right", 53, 34, -1},
    {"beyond settings below", 52, 35, -1},
    {"exit right-bottom corner", 53, 86, 17},
    {"beyond exit to the right", 54, 86, -1},
    {"beyond exit below", 53, 87, -1},
    {"full screen right-bottom corner", 204, 86, 16},
    {"beyond full screen to the right", 205, 86, -1},
    {"back right-bottom corner", 254, 86, 4},
    {"beyond back to the right", 255, 86, -1},
    {"beyond back below", 254, 87, -1},
    {"rewind right edge wins over play", 236, 70, 6},
    {"beyond rewind below", 236, 71, -1},
    {"smaller right edge wins over larger", 159, 80, 10},
    {"larger right-bottom corner", 178, 86, 11},
    {"beyond larger to the right", 179, 86, -1},
    {"stop right-bottom corner", 274, 42, 3},
    {"beyond stop below", 274, 43, -1},
};

TEST_F(BarMouseTest, RectanglesIncludeTheirRightAndBottomEdges)
{
    for (const EdgeCase& c : kEdges) {
        SCOPED_TRACE(c.name);
        // Clears lamps and held state left by the previous row, so each row is checked on its own.
        s = PlayerState();
        s.settings.badgeGone = true;
        const MouseOutcome out = mouse.LeftDown(c.x, c.y, false);
        // A miss lights nothing, marks no button as held and asks the caller to start moving the
        // window instead.
        if (c.lamp < 0) {
            EXPECT_EQ(LitLamps(), 0);
            EXPECT_TRUE(out.startWindowMove);
            EXPECT_EQ(s.bar.mouseButtonHeld, 0);
        } else {
            EXPECT_EQ(s.bar.buttonLitTicks[c.lamp], 1);
            EXPECT_EQ(LitLamps(), 1);
            EXPECT_FALSE(out.startWindowMove);
            EXPECT_EQ(s.bar.mouseButtonHeld, 1);
        }
    }
}

// --- presses -----------------------------------------------------------------

struct PressCase {
    const char* name;
    bool right;
    int x, y;
    // The starting transport state that picks which action a press leaves.
    int closed, paused, searchLevel;
    // pending is compared after a static_cast to Action, and lamp is an index into buttonLitTicks.
    int pending, lamp;
    // These trailing fields default to zero, so most rows list only the first nine values.
    int rewindHeld = 0, fastForwardHeld = 0, searchButton = 0, navButton = 0, closeRequest = 0;
};

const PressCase kPresses[] = {
    {"play while closed opens", false, 250, 50, 1, 0, 0, 1, 0},
    {"play while paused plays", false, 250, 50, 0, 1, 0, 2, 0},
    {"play while playing only lights", false, 250, 50, 0, 0, 0, 0, 0},
    {"play during a search plays", false, 250, 50, 0, 0, 3, 2, 0},
    {"pause while closed only lights", false, 285, 30, 1, 0, 0, 0, 1},
    {"pause while paused plays", false, 285, 30, 0, 1, 0, 2, 1},
    {"pause while playing pauses", false, 285, 30, 0, 0, 0, 3, 2},
    {"stop closes", false, 250, 30, 0, 0, 0, 4, 3, 0, 0, 0, 0, 1},
    {"rewind searches", false, 220, 50, 0, 0, 0, 7, 6, 1},
    {"fast forward while closed only lights", false, 290, 50, 1, 0, 0, 0, 7},
    {"right rewind while closed only lights", true, 220, 50, 1, 0, 0, 0, 6, 0, 0, 1},
    {"right fast forward searches", true, 290, 50, 0, 0, 0, 8, 7, 0, 1, 1},
    {"back", false, 230, 80, 0, 0, 0, 5, 4},
    {"right next", true, 280, 80, 0, 0, 0, 6, 5, 0, 0, 0, 13},
    {"right back", true, 230, 80, 0, 0, 0, 5, 4, 0, 0, 0, 12},
    {"smaller", false, 150, 80, 0, 0, 0, 10, 10},
    {"larger", false, 170, 80, 0, 0, 0, 11, 11},
    {"open file waits for the release", false, 220, 30, 0, 0, 0, 14, 14},
    {"settings wait for the release", false, 30, 25, 0, 0, 0, 15, 15},
    {"full screen waits for the release", false, 190, 80, 0, 0, 0, 16, 16},
};

TEST_F(BarMouseTest, PressesLightOneLampAndLeaveTheirAction)
{
    for (const PressCase& c : kPresses) {
        SCOPED_TRACE(c.name);
        s = PlayerState();
        s.settings.badgeGone = true;
        s.transport.mediaClosed = c.closed;
        s.transport.paused = c.paused;
        s.transport.searchLevel = c.searchLevel;
        // Set before every press. The final check shows that only the row whose pending is 1, the
        // opening press, clears it.
        s.list.selectionPending = true;
        if (c.right)
            mouse.RightDown(c.x, c.y);
        else
            mouse.LeftDown(c.x, c.y, false);
        EXPECT_EQ(s.requests.shared.action, static_cast<Action>(c.pending));
        EXPECT_EQ(s.bar.buttonLitTicks[c.lamp], 1);
        EXPECT_EQ(LitLamps(), 1);
        EXPECT_EQ(s.transport.rewindHeld, c.rewindHeld);
        EXPECT_EQ(s.transport.fastForwardHeld, c.fastForwardHeld);
        EXPECT_EQ(s.transport.searchButton, static_cast<SearchButton>(c.searchButton));
        EXPECT_EQ(s.transport.lastNavButton, static_cast<NavButton>(c.navButton));
        EXPECT_EQ(s.requests.bar.close, c.closeRequest);
        EXPECT_EQ(s.list.selectionPending, c.pending == 1 ? 0 : 1);
    }
    // Checked once after all rows: a press only leaves a request, and the device hears nothing
    // until Take runs the tick.
    EXPECT_TRUE(port.commands.empty()); // nothing acts before the tick
}

// Back steps the paused position down by one and next steps it up by one. For example, 100 gives a
// seek to 99, and then next gives a seek to 100. At 0, back seeks to 0 rather than going below the
// start.
TEST_F(BarMouseTest, BackAndNextWhilePausedStepOnTheNextTick)
{
    s.transport.paused = true;
    s.transport.position = 100;
    mouse.LeftDown(230, 80, false);
    EXPECT_TRUE(port.commands.empty()); // the press only asks
    Take();
    mouse.RightDown(280, 80);
    Take();
    s.transport.position = 0;
    mouse.LeftDown(230, 80, false); // no position before the start
    Take();
    // The second Take adds no command, which shows the first one consumed the request.
    Take(); // each request is carried out once
    EXPECT_EQ(port.commands,
              (Commands{"seek movie to 99", "seek movie to 100", "seek movie to 0"}));
}

TEST_F(BarMouseTest, PanelToggles)
{
    // Random mode needs list entries. Turning it on with four entries builds a four-entry shuffle
    // order.
    FillList(s, 4);
    Click(30, 55); // random on: a new order
    EXPECT_EQ(s.settings.randomMode, 1);
    EXPECT_EQ(s.list.shuffleOrder.size(), 4u);
    Click(30, 55);
    EXPECT_EQ(s.settings.randomMode, 0);
    Click(30, 45);
    EXPECT_EQ(s.settings.repeatMode, 0);
    Click(90, 60);
    EXPECT_EQ(s.bar.zoomPercentPinned, 1);
    // The A-B button cycles from looping to off, and then from off to taking point A.
    s.transport.abRepeatState = AbRepeat::kLooping;
    Click(180, 23);
    EXPECT_EQ(s.transport.abRepeatState, AbRepeat::kOff);
    Click(180, 23);
    EXPECT_EQ(s.transport.abRepeatState, AbRepeat::kTakeA);
}

TEST_F(BarMouseTest, TitleStripSkipsTheIndexLineWithoutTitles)
{
    std::vector<int> lines;
    for (int i = 0; i < 3; ++i) {
        Click(100, 35);
        lines.push_back(s.bar.titleLine);
    }
    s.points.indexPointCount = 2;
    for (int i = 0; i < 3; ++i) {
        Click(100, 35);
        lines.push_back(s.bar.titleLine);
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 0, 1, 2, 0, 1}));
    EXPECT_EQ(s.bar.titleScrollX, -144);
}

// Left presses cycle the display mode 0 to 1 to 2 to 0, and right presses run the other way.
struct TimeCase {
    bool right;
    int from, to, formatMs;
    const char* deviceFormat; // what the device reports before the switch
    // An empty string means only the status query is expected.
    const char* sent;         // the switch it gets, or ""
};

TEST_F(BarMouseTest, TimeDisplayCyclesBothWays)
{
    // Mode 0 needs frames and modes 1 and 2 need milliseconds. The tick first asks the device for
    // its format and sends a switch only when the reply differs. So 1 to 2 with the device already
    // on milliseconds sends just the query.
    const TimeCase cases[] = {
        {false, 0, 1, 1, "frames", "set movie time format milliseconds"},
        {false, 1, 2, 1, "milliseconds", ""},
        {false, 2, 0, 0, "milliseconds", "set movie time format frames"},
        {true, 1, 0, 0, "milliseconds", "set movie time format frames"},
        {true, 0, 2, 1, "frames", "set movie time format milliseconds"},
        {true, 2, 1, 1, "milliseconds", ""},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
        // Clears earlier rows' commands so each row's expected list stands alone.
        port.commands.clear();
        port.replies["status movie time format"] = c.deviceFormat;
        s.settings.timeDisplayMode = c.from;
        const MouseOutcome out =
            c.right ? mouse.RightDown(150, 60) : mouse.LeftDown(150, 60, false);
        EXPECT_TRUE(port.commands.empty());
        Take();
        EXPECT_EQ(s.settings.timeDisplayMode, c.to);
        EXPECT_EQ(s.transport.timeFormatMs, static_cast<TimeFormat>(c.formatMs));
        Commands expected{"status movie time format"};
        if (*c.sent)
            expected.push_back(c.sent);
        EXPECT_EQ(port.commands, expected);
        EXPECT_FALSE(out.startWindowMove);
    }
}

// --- knob drags ----------------------------------------------------------------

TEST_F(BarMouseTest, PositionKnobFollowsAndStopsAtTheEnds)
{
    // The reported length sets the scale. The tick queries it before every seek, which is why it
    // appears before each seek in the final command list.
    port.replies["status movie length"] = "5000";
    s.bar.positionKnobX = 100;
    mouse.LeftDown(170, 5, false);
    EXPECT_EQ(s.bar.seekDrag, KnobDrag::kFollowing);
    mouse.Move(180, 5);
    // The knob moves by the pointer's movement, 10 pixels here, not to the pointer's position.
    EXPECT_EQ(s.bar.positionKnobX, 110);
    EXPECT_TRUE(port.commands.empty()); // the tick seeks
    Take();
    // With a 206-pixel travel, 5000 / 206 is about 24.27, and times 110 gives 2669.9, which the
    // tick truncates to 2669.
    EXPECT_EQ(s.transport.position, 2669); // 5000 / 206 * 110, truncated
    mouse.Move(50, 5);                     // past the left end
    Take();
    EXPECT_EQ(s.bar.positionKnobX, 0);
    // Reaching an end puts the drag in kAtEnd. After that, further moves are ignored until the
    // release, and the next tick sends no command.
    EXPECT_EQ(s.bar.seekDrag, KnobDrag::kAtEnd);
    mouse.Move(200, 5); // no longer followed
    Take();
    EXPECT_EQ(s.bar.positionKnobX, 0);
    mouse.LeftUp();
    EXPECT_EQ(s.bar.seekDrag, KnobDrag::kNone);

    s.transport.paused = true;
    // The knob starts at 0 and moves 242 pixels, which is clamped to the 206-pixel travel, so the
    // position reaches the full length of 5000.
    mouse.LeftDown(70, 5, false);
    mouse.Move(312, 5); // past the right end
    Take();
    EXPECT_EQ(s.bar.positionKnobX, 206);
    EXPECT_EQ(s.bar.seekDrag, KnobDrag::kAtEnd);
    EXPECT_EQ(s.transport.position, 5000);
    // While playing, the tick sends play-from commands. While paused, it sends a seek instead, as
    // the last command shows.
    EXPECT_EQ(port.commands,
              (Commands{"status movie length", "play movie from 2669", "status movie length",
                        "play movie from 0", "status movie length", "seek movie to 5000"}));
}

TEST_F(BarMouseTest, PositionKnobWithoutFileOrTravelIsSafe)
{
    // With no media open, the position bar is not grabbed at all and the press moves the window
    // instead.
    s.transport.mediaClosed = true;
    EXPECT_TRUE(mouse.LeftDown(70, 5, false).startWindowMove);
    EXPECT_EQ(s.bar.seekDrag, KnobDrag::kNone);
    mouse.LeftUp();

    s.transport.mediaClosed = false;
    // With a zero-length bar, the drag and tick leave the position at 0.
    s.bar.positionBarLength = 0;
    port.replies["status movie length"] = "5000";
    mouse.LeftDown(70, 5, false);
    mouse.Move(90, 5);
    Take();
    EXPECT_EQ(s.transport.position, 0);
}

TEST_F(BarMouseTest, VolumeKnobSetsBothChannels)
{
    s.bar.volumeLevel = 30;
    mouse.LeftDown(95, 80, false);
    EXPECT_EQ(s.bar.volumeDrag, KnobDrag::kFollowing);
    // Recorded so the next check can show that moving the knob alone leaves the mixer untouched.
    const std::uint32_t before = waveOut.GetVolume();
    mouse.Move(90, 80);
    EXPECT_EQ(s.bar.volumeLevel, 25);
    EXPECT_EQ(waveOut.GetVolume(), before); // the mixer follows on the tick
    Take();
    // Each level step is 1129 on a 16-bit channel. Multiplying by 0x10001 copies 25 * 1129 = 28225
    // into both the low and high halves, setting left and right alike.
    EXPECT_EQ(waveOut.GetVolume(), 25u * 1129u * 0x10001u);
    mouse.Move(134, 80); // past the right end
    Take();
    // The right end is level 58, and 58 * 1129 = 65482 per channel, as the next check spells out.
    EXPECT_EQ(s.bar.volumeLevel, 58);
    EXPECT_EQ(s.bar.volumeDrag, KnobDrag::kAtEnd);
    EXPECT_EQ(waveOut.GetVolume(), (65482u << 16) | 65482u);
    mouse.LeftUp();

    mouse.LeftDown(125, 80, false);
    mouse.Move(56, 80); // past the left end
    Take();
    EXPECT_EQ(s.bar.volumeLevel, 0);
    EXPECT_EQ(waveOut.GetVolume(), 0u);
    mouse.LeftUp();

    // While key steps are held off by stepHoldTicks, a press on the volume knob does not start a
    // drag.
    s.tick.stepHoldTicks = 1; // key steps held off: no grip
    mouse.LeftDown(65, 80, false);
    EXPECT_EQ(s.bar.volumeDrag, KnobDrag::kNone);
}

// --- jog dial, shuttle ring and index pad ----------------------------------------

TEST(PointerSector, CountsCounterClockwiseFromTheRight)
{
    // The arguments are the pointer, the centre and the sector count. Because y grows downward,
    // straight up at (0,-10) is a quarter turn counter-clockwise: 3 of 12 sectors.
    EXPECT_EQ(PointerSector(10, 0, 0, 0, 12), 0);
    EXPECT_EQ(PointerSector(0, -10, 0, 0, 12), 3);
    // Straight left on the centre line is -180, folded to just below 180 by
    // the rounded factor: the upper half.
    EXPECT_EQ(PointerSector(-10, 0, 0, 0, 12), 5);
    EXPECT_EQ(PointerSector(-10, 0, 0, 0, 32), 15);
    // Just below the centre line on the left is past 180 degrees, so it falls in the lower half:
    // 16 of 32.
    EXPECT_EQ(PointerSector(-35, 1, 0, 0, 32), 16);
    EXPECT_EQ(PointerSector(0, 10, 0, 0, 12), 9);
    // Slightly below the right-hand side is just short of 360 degrees: the last sector, 11 of 12.
    EXPECT_EQ(PointerSector(30, 1, 0, 0, 12), 11);
    EXPECT_EQ(PointerSector(25000, 1, 0, 0, 12), 0); // rounds past 360
    // A pointer exactly on the centre gives sector 0.
    EXPECT_EQ(PointerSector(0, 0, 0, 0, 32), 0);
}

TEST_F(BarMouseTest, DialWithin32PixelsRingBeyond)
{
    // Exactly 32 pixels from the centre still counts as the dial, lighting lamp 12. One pixel
    // further, at 33, is the ring, lighting lamp 13.
    mouse.LeftDown(kDialX + 32, kDialY, false);
    EXPECT_EQ(s.bar.knobMode, KnobMode::kDial);
    EXPECT_EQ(s.bar.buttonLitTicks[12], 1);
    mouse.Move(kDialX, kDialY - 20); // straight up
    // A move sets only the target sector, 3 of 12 for straight up. The dial position stays at 0,
    // so the movement toward the target happens elsewhere.
    EXPECT_EQ(s.bar.dialPos, 0);
    EXPECT_EQ(s.bar.dialTarget, 3);
    mouse.LeftUp();
    EXPECT_EQ(s.bar.knobMode, KnobMode::kNone);
    // Releasing the dial leaves no action behind, unlike the ring's release.
    EXPECT_EQ(s.requests.shared.action, Action::kNone);

    mouse.LeftDown(kDialX + 33, kDialY, false);
    EXPECT_EQ(s.bar.knobMode, KnobMode::kRing);
    EXPECT_EQ(s.bar.buttonLitTicks[13], 1);
    EXPECT_EQ(s.bar.ringFade, -100);
    mouse.Move(kDialX - 35, kDialY + 1); // left, just below the centre
    EXPECT_EQ(s.bar.ringPos, 0);
    // The ring counts 32 sectors, so this point gives 16, the same as the PointerSector case for
    // that offset.
    EXPECT_EQ(s.bar.ringTarget, 16);
}

TEST_F(BarMouseTest, RingReleaseResumesPlayOrPause)
{
    for (int paused : {0, 1}) {
        s.transport.paused = paused;
        s.transport.searchLevel = 5;
        // 34 pixels above the centre lies on the ring.
        mouse.LeftDown(kDialX, kDialY - 34, false);
        mouse.LeftUp();
        EXPECT_EQ(s.transport.searchLevel, 0);
        // Releasing the ring ends the search and resumes whatever state the transport was in
        // before: play or pause.
        EXPECT_EQ(s.requests.shared.action, paused ? Action::kPause : Action::kPlay);
    }
}

TEST_F(BarMouseTest, PadTypesTheLastThreeDigits)
{
    s.settings.indexPadShown = true;
    s.points.trackNumberTimer = 9;
    // The pad keeps only the last three digits typed, so 1, 2, 3, 4 leaves 234.
    const int keys[][2] = {{316, 59}, {330, 59}, {344, 59}, {316, 47}}; // 1 2 3 4
    for (const auto& key : keys) {
        mouse.LeftDown(key[0], key[1], false);
        EXPECT_EQ(s.bar.padKeyTicks, PadPress::kHeld);
        mouse.LeftUp();
    }
    EXPECT_EQ(s.points.typedNumber, 234);
    EXPECT_EQ(s.bar.padKey, 4);
    EXPECT_EQ(s.points.typedNumberTimer, 70);
    // Typing sets the typed-number timer and clears the track-number timer that was running.
    EXPECT_EQ(s.points.trackNumberTimer, 0);
    Click(316, 71); // 0
    // A 0 shifts the number left and drops the oldest digit: 234 becomes 340.
    EXPECT_EQ(s.points.typedNumber, 340);
    s.points.typedNumber = 995;
    Click(330, 71); // +10
    // +10 on 995 stops at 999 rather than going to 1005.
    EXPECT_EQ(s.points.typedNumber, 999);
    Click(344, 71); // clear
    EXPECT_EQ(s.points.typedNumber, 0);
    // The pad lies over the jog dial, and pad presses must not start a dial or ring drag.
    EXPECT_EQ(s.bar.knobMode, KnobMode::kNone); // the dial under the pad stays still
}

TEST_F(BarMouseTest, PadPointKeys)
{
    s.settings.indexPadShown = true;
    index.pointTimes = {"100", "200", "300"};
    s.points.typedNumberTimer = 9;
    // On a left click, the count display shows the number of index points (3) for 50 ticks and
    // leaves the typed-number timer alone.
    Click(370, 40); // shows the count of points
    EXPECT_EQ(s.points.trackNumberShown, 3);
    EXPECT_EQ(s.points.trackNumberTimer, 50);
    EXPECT_EQ(s.points.typedNumberTimer, 9);
    s.points.indexBackTimer = 40;
    mouse.LeftDown(320, 22, false);
    EXPECT_EQ(s.bar.padKey, 13);
    // Pressing key 13 restarts the index-back timer at 50.
    EXPECT_EQ(s.points.indexBackTimer, 50);
    mouse.LeftUp();
    // The key only acts on release, which moves padKeyTicks from kHeld to kReleased.
    EXPECT_EQ(s.bar.padKeyTicks, PadPress::kReleased); // the key acts now
    Click(370, 60);
    EXPECT_EQ(s.bar.padKey, 15);
}

TEST_F(BarMouseTest, RightPressShowsPressesAndHidesThePad)
{
    s.transport.mediaClosed = true;
    // With media closed, a right press on the pad area shows the pad.
    mouse.RightDown(380, 80);
    EXPECT_EQ(s.settings.indexPadShown, 1);
    mouse.RightDown(360, 22);
    EXPECT_EQ(s.bar.padKey, 14);
    EXPECT_EQ(s.bar.padKeyTicks, PadPress::kRightPress);
    // Any key but the jumps keeps the pad: a digit, 0, ENTER, ERASE.
    for (const auto& [x, y] : {std::pair{320, 62}, {320, 75}, {370, 60}, {380, 80}}) {
        mouse.RightDown(x, y);
        EXPECT_EQ(s.settings.indexPadShown, 1) << x << "," << y;
    }
    // Outside the keys anywhere on the pad hides it: the count display, a
    // gap between keys, the rim above and below.
    for (const auto& [x, y] : {std::pair{370, 40}, {330, 33}, {314, 50}, {320, 14}, {385, 84}}) {
        s.settings.indexPadShown = true;
        s.points.trackNumberShown = 7;
        mouse.RightDown(x, y);
        EXPECT_EQ(s.settings.indexPadShown, 0) << x << "," << y;
        EXPECT_EQ(s.points.trackNumberShown, 0);
    }
}

TEST_F(BarMouseTest, RightPressOnPositionBarSkipsTheJogAreaButMinimises)
{
    // With a file open, a right press in the jog area under the position bar does not show the
    // pad. With media closed, as at the end of this test, it does.
    mouse.RightDown(340, 12); // jog area under the bar, file open
    EXPECT_EQ(s.settings.indexPadShown, 0);
    // A right press on the position bar minimises the window but keeps the picture. A left press
    // in the same place hides the picture instead.
    const MouseOutcome out = mouse.RightDown(300, 5);
    EXPECT_TRUE(out.minimize);
    EXPECT_EQ(s.windows.minimizeState, Minimize::kKeepPicture);
    EXPECT_EQ(s.windows.appActive, 0);
    s.transport.mediaClosed = true;
    mouse.RightDown(340, 12);
    EXPECT_EQ(s.settings.indexPadShown, 1);
}

TEST_F(BarMouseTest, RightPressesOutsideTheBar)
{
    s.transport.abRepeatState = AbRepeat::kLooping;
    mouse.RightDown(180, 23);
    // The right button moves the A-B state from looping to holding A, and then from holding A to
    // off.
    EXPECT_EQ(s.transport.abRepeatState, AbRepeat::kHoldsA);
    mouse.RightDown(180, 23);
    EXPECT_EQ(s.transport.abRepeatState, AbRepeat::kOff);
    // A right press on open file asks the caller to toggle the editor.
    EXPECT_TRUE(mouse.RightDown(220, 30).toggleEditor);
    mouse.RightDown(100, 5);
    EXPECT_EQ(s.settings.titleInTopStrip, 1);
    // The right button on PLAY asks for the next speed, and only that.
    mouse.RightDown(250, 50);
    EXPECT_TRUE(s.requests.bar.speedCycle);
    EXPECT_EQ(s.requests.shared.action, Action::kNone);
}

// --- releases and the rest ----------------------------------------------------------

TEST_F(BarMouseTest, LeftReleaseRunsReleaseActions)
{
    // Before the release, lamps 0 and 8 have long counts and lamp 12, the dial's, has 4. The
    // release cuts lamps 0 and 8 to 1, leaves lamp 12 at 4 and lights no others, such as lamp 3.
    s.bar.buttonLitTicks[0] = 5;
    s.bar.buttonLitTicks[8] = 7;
    s.bar.buttonLitTicks[12] = 4;
    s.requests.shared.action = Action::kOpenFileOnRelease;
    MouseOutcome out = mouse.LeftUp();
    EXPECT_TRUE(out.openFile);
    EXPECT_FALSE(out.toggleEditor);
    EXPECT_EQ(s.requests.shared.action, Action::kNone);
    EXPECT_EQ(s.bar.buttonLitTicks[0], 1);
    EXPECT_EQ(s.bar.buttonLitTicks[3], 0);
    EXPECT_EQ(s.bar.buttonLitTicks[8], 1);
    EXPECT_EQ(s.bar.buttonLitTicks[12], 4);

    // Each on-release action becomes its own outcome flag, and the shared action is cleared
    // afterwards.
    s.requests.shared.action = Action::kSettingsOnRelease;
    EXPECT_TRUE(mouse.LeftUp().openSettings);
    s.requests.shared.action = Action::kFullScreenOnRelease;
    out = mouse.LeftUp();
    EXPECT_TRUE(out.enterFullScreen);
    EXPECT_FALSE(out.openFile);
    EXPECT_EQ(s.requests.shared.action, Action::kNone);

    // POWER lights lamp 17 on the press but sets quit only on the release.
    mouse.LeftDown(30, 75, false); // POWER quits on the release
    EXPECT_EQ(s.bar.buttonLitTicks[17], 1);
    EXPECT_EQ(s.requests.shared.quit, 0);
    mouse.LeftUp();
    EXPECT_EQ(s.requests.shared.quit, 1);
    EXPECT_EQ(s.requests.shared.action, Action::kNone);
    EXPECT_EQ(s.bar.mouseButtonHeld, 0);
}

// Releasing either button ends a button search. Both paths clear the held flag and leave
// kEndButtonSearch. The right-button path also returns searchButton to kLeft.
TEST_F(BarMouseTest, ReleaseEndsAButtonSearchOfEitherButton)
{
    mouse.LeftDown(220, 50, false);
    mouse.LeftUp();
    EXPECT_EQ(s.transport.rewindHeld, 0);
    EXPECT_EQ(s.requests.shared.action, Action::kEndButtonSearch);
    s.requests.shared.action = Action::kNone;
    mouse.RightDown(290, 50);
    mouse.RightUp();
    EXPECT_EQ(s.transport.fastForwardHeld, 0);
    EXPECT_EQ(s.transport.searchButton, SearchButton::kLeft);
    EXPECT_EQ(s.requests.shared.action, Action::kEndButtonSearch);
}

TEST_F(BarMouseTest, BadgeDragAndDrop)
{
    // While the badge is present, a press over it picks the badge up instead of stepping the title
    // line.
    s.settings.badgeGone = false;
    mouse.LeftDown(150, 30, false);
    EXPECT_EQ(s.bar.badgeDragging, 1);
    EXPECT_EQ(s.bar.titleLine, 0); // the badge lies over the title
    mouse.Move(153, 27);
    mouse.LeftUp();
    // The badge moves by the pointer's offset: (153,27) minus (150,30) gives (3,-3).
    EXPECT_EQ(s.bar.badgeX, 3);
    EXPECT_EQ(s.bar.badgeY, -3);
    EXPECT_EQ(s.bar.badgeFall, 0); // close enough to its place: stays

    mouse.LeftDown(150, 30, false);
    mouse.Move(190, 40);
    mouse.LeftUp();
    // A drop far from its place, 40 and 10 pixels away here, starts the fall and ends the drag.
    EXPECT_EQ(s.bar.badgeFall, 1);
    EXPECT_EQ(s.bar.badgeDragging, 0);

    mouse.LeftDown(190, 50, false); // caught while falling
    EXPECT_EQ(s.bar.badgeFall, 0);
    mouse.Move(191, 51);
    mouse.LeftUp();
    // A badge caught while falling stops falling. After a 1-pixel move it stays where it was
    // released instead of falling again.
    EXPECT_EQ(s.bar.badgeFall, 0); // not dragged: it hangs there

    s.settings.badgeGone = true;
    s.bar.badgeX = 0;
    s.bar.badgeY = 0;
    mouse.LeftDown(150, 30, false);
    EXPECT_EQ(s.bar.badgeDragging, 0);
    EXPECT_EQ(s.bar.titleLine, 1);
}

TEST_F(BarMouseTest, WindowMovesMinimiseAndSmallHandlers)
{
    // A press on the bare bar moves the window without marking any button as held, and a double
    // click does the same.
    EXPECT_TRUE(mouse.LeftDown(100, 10, false).startWindowMove);
    EXPECT_EQ(s.bar.mouseButtonHeld, 0);
    EXPECT_TRUE(mouse.LeftDoubleClick().startWindowMove);

    s.windows.appActive = false;
    // Passing true keeps an inactive player inactive. The wheel is then ignored until a normal
    // press activates the player.
    mouse.LeftDown(100, 10, true); // minimised: stays inactive
    EXPECT_EQ(s.windows.appActive, 0);
    mouse.Wheel(120);
    EXPECT_EQ(s.requests.bar.scrollStep, 0);
    mouse.LeftDown(100, 10, false);
    EXPECT_EQ(s.windows.appActive, 1);
    mouse.Wheel(-120);
    // Each wheel notch of 120 becomes a single step of -1 or +1, regardless of the earlier value.
    EXPECT_EQ(s.requests.bar.scrollStep, -1);
    mouse.Wheel(120);
    EXPECT_EQ(s.requests.bar.scrollStep, 1);

    const MouseOutcome out = mouse.LeftDown(300, 5, false);
    EXPECT_TRUE(out.minimize);
    EXPECT_FALSE(out.startWindowMove);
    // A left press on the position bar's minimise spot hides the picture, deactivates the player
    // and does not move the window.
    EXPECT_EQ(s.windows.minimizeState, Minimize::kHidePicture);
    EXPECT_EQ(s.windows.appActive, 0);

    mouse.MiddleDown();
    EXPECT_EQ(s.requests.shared.toggle, 1);
    mouse.Move(100, 5);
    // Hovering at y 5 marks the knob, but y 17 does not.
    EXPECT_EQ(s.bar.knobHover, 1);
    mouse.Move(100, 17);
    EXPECT_EQ(s.bar.knobHover, 0);
}

} // namespace

// The desktop's media controls press the transport keys without a pointer:
// the same action, lamps, requests and device commands as a click on the
// key, while the player stays as active as it was.
TEST(BarMouseClickTransport, LeavesWhatAClickLeavesWithoutActivating)
{
    // The five transport keys are each tried from three starting states: closed, playing and
    // paused.
    const bar::Control* keys[] = {&bar::kPlay, &bar::kStillWhilePlaying, &bar::kStop, &bar::kBack,
                                  &bar::kNext};
    struct Start {
        bool closed, paused;
    } starts[] = {{true, false}, {false, false}, {false, true}};
    for (const bar::Control* key : keys) {
        for (const Start& start : starts) {
            SCOPED_TRACE(testing::Message() << "lamp " << key->lamp << " closed " << start.closed
                                            << " paused " << start.paused);
            // Two rigs in the same starting state: one receives a real click and the other the
            // remote key press, so every result can be compared.
            MouseRig clicked, remote;
            for (MouseRig* rig : {&clicked, &remote}) {
                rig->s.settings.badgeGone = true;
                rig->s.transport.mediaClosed = start.closed;
                rig->s.transport.paused = start.paused;
                rig->s.transport.position = 40;
                rig->s.windows.appActive = false;
            }
            // OnPanel gives the key's rectangle in client pixels, so the click lands at its
            // centre.
            const bar::Rect r = key->hit.OnPanel();
            // The true argument keeps the clicked rig inactive, matching a remote press that must
            // not activate the player.
            clicked.mouse.LeftDown(r.x + r.width / 2, r.y + r.height / 2, true);
            clicked.mouse.LeftUp();
            clicked.Take();
            // ClickTransport returns true for each of these keys.
            EXPECT_TRUE(remote.mouse.ClickTransport(*key));
            remote.Take();
            EXPECT_EQ(remote.s.requests.shared.action, clicked.s.requests.shared.action);
            EXPECT_EQ(remote.s.requests.bar.close, clicked.s.requests.bar.close);
            // Every lamp up to the last transport lamp must match the click's, including lamps
            // that stayed unlit.
            for (int lamp = 0; lamp <= lamp::kLastTransport; ++lamp)
                EXPECT_EQ(remote.s.bar.buttonLitTicks[lamp], clicked.s.bar.buttonLitTicks[lamp]);
            EXPECT_EQ(remote.port.commands, clicked.port.commands);
            EXPECT_FALSE(remote.s.windows.appActive);
            // The remote press leaves no button marked as held, because no pointer release will
            // ever follow it.
            EXPECT_FALSE(remote.s.bar.mouseButtonHeld);
        }
    }
}
