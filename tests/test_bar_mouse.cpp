// The control bar's mouse: hit tests, presses, drags and releases against a
// recording device. Client pixels; the panel's controls sit 12 pixels right
// of their places in the sheet.
#include "controls/bar_mouse.h"
#include "controls/pointer_sector.h"
#include "skin/bar_layout.h"
#include "support/recording_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Commands = std::vector<std::string>;

constexpr int kDialX = jog::kCentre.x;
constexpr int kDialY = jog::kCentre.y;

struct BarMouseTest : ::testing::Test {
    PlayerState s;
    RecordingPort port;
    MediaDevice device{s, port};
    IndexStore index;
    WaveOut waveOut;
    std::string folder = "/nonexistent/";
    BarMouse mouse{s, device, index, waveOut, folder};

    void SetUp() override
    {
        // The badge covers the A-B button and part of the title until it is gone.
        s.badgeGone = 1;
    }
    void Click(int x, int y)
    {
        mouse.LeftDown(x, y, false);
        mouse.LeftUp();
    }
    int LitLamps() const
    {
        int count = 0;
        for (int lamp : s.buttonLitTicks)
            count += lamp > 0;
        return count;
    }
};

// --- hit tests ---------------------------------------------------------------

struct EdgeCase {
    const char* name;
    int x, y;
    int lamp; // lit by the press, -1: none and the window moves
};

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
        s = PlayerState();
        s.badgeGone = 1;
        const MouseOutcome out = mouse.LeftDown(c.x, c.y, false);
        if (c.lamp < 0) {
            EXPECT_EQ(LitLamps(), 0);
            EXPECT_TRUE(out.startWindowMove);
            EXPECT_EQ(s.mouseButtonHeld, 0);
        } else {
            EXPECT_EQ(s.buttonLitTicks[c.lamp], 1);
            EXPECT_EQ(LitLamps(), 1);
            EXPECT_FALSE(out.startWindowMove);
            EXPECT_EQ(s.mouseButtonHeld, 1);
        }
    }
}

// --- presses -----------------------------------------------------------------

struct PressCase {
    const char* name;
    bool right;
    int x, y;
    int closed, paused, searchLevel;
    int pending, lamp;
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
        s.badgeGone = 1;
        s.mediaClosed = c.closed;
        s.paused = c.paused;
        s.searchLevel = c.searchLevel;
        s.selectionPending = 1;
        if (c.right)
            mouse.RightDown(c.x, c.y);
        else
            mouse.LeftDown(c.x, c.y, false);
        EXPECT_EQ(s.pendingAction, c.pending);
        EXPECT_EQ(s.buttonLitTicks[c.lamp], 1);
        EXPECT_EQ(LitLamps(), 1);
        EXPECT_EQ(s.rewindHeld, c.rewindHeld);
        EXPECT_EQ(s.fastForwardHeld, c.fastForwardHeld);
        EXPECT_EQ(s.searchButton, c.searchButton);
        EXPECT_EQ(s.lastNavButton, c.navButton);
        EXPECT_EQ(s.closeRequest, c.closeRequest);
        EXPECT_EQ(s.selectionPending, c.pending == 1 ? 0 : 1);
        EXPECT_EQ(s.searchLampTicks, c.lamp == 6 || c.lamp == 7 ? 30 : 0);
    }
    EXPECT_TRUE(port.commands.empty()); // nothing acts before the tick
}

TEST_F(BarMouseTest, BackAndNextWhilePausedSeekAtOnce)
{
    s.paused = 1;
    s.position = 100;
    mouse.LeftDown(230, 80, false);
    mouse.RightDown(280, 80);
    s.position = 0;
    mouse.LeftDown(230, 80, false); // no position before the start
    EXPECT_EQ(port.commands, (Commands{"seek movie to 99", "seek movie to 100", "seek movie to 0"}));
}

TEST_F(BarMouseTest, PanelToggles)
{
    s.playListCount = 4;
    Click(30, 55); // random on: a new order
    EXPECT_EQ(s.randomMode, 1);
    EXPECT_EQ(s.shuffleOrder.size(), 4u);
    Click(30, 55);
    EXPECT_EQ(s.randomMode, 0);
    Click(30, 45);
    EXPECT_EQ(s.repeatMode, 0);
    Click(90, 60);
    EXPECT_EQ(s.zoomPercentPinned, 1);
    s.abRepeatState = 4;
    Click(180, 23);
    EXPECT_EQ(s.abRepeatState, 0);
    Click(180, 23);
    EXPECT_EQ(s.abRepeatState, 1);
}

TEST_F(BarMouseTest, TitleStripSkipsTheIndexLineWithoutTitles)
{
    std::vector<int> lines;
    for (int i = 0; i < 3; ++i) {
        Click(100, 35);
        lines.push_back(s.titleLine);
    }
    s.indexPointCount = 2;
    for (int i = 0; i < 3; ++i) {
        Click(100, 35);
        lines.push_back(s.titleLine);
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 0, 1, 2, 0, 1}));
    EXPECT_EQ(s.titleScrollX, -144);
}

struct TimeCase {
    bool right;
    int from, to, formatMs;
    const char* deviceFormat; // what the device reports before the switch
    const char* sent;         // the switch it gets, or ""
};

TEST_F(BarMouseTest, TimeDisplayCyclesBothWays)
{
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
        port.commands.clear();
        port.replies["status movie time format"] = c.deviceFormat;
        s.timeDisplayMode = c.from;
        const MouseOutcome out =
            c.right ? mouse.RightDown(150, 60) : mouse.LeftDown(150, 60, false);
        EXPECT_EQ(s.timeDisplayMode, c.to);
        EXPECT_EQ(s.timeFormatMs, c.formatMs);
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
    port.replies["status movie length"] = "5000";
    s.positionKnobX = 100;
    mouse.LeftDown(170, 5, false);
    EXPECT_EQ(s.seekDrag, 1);
    mouse.Move(180, 5);
    EXPECT_EQ(s.positionKnobX, 110);
    EXPECT_EQ(s.position, 2669); // 5000 / 206 * 110, truncated
    mouse.Move(50, 5);            // past the left end
    EXPECT_EQ(s.positionKnobX, 0);
    EXPECT_EQ(s.seekDrag, 2);
    mouse.Move(200, 5); // no longer followed
    EXPECT_EQ(s.positionKnobX, 0);
    mouse.LeftUp();
    EXPECT_EQ(s.seekDrag, 0);

    s.paused = 1;
    mouse.LeftDown(70, 5, false);
    mouse.Move(312, 5); // past the right end
    EXPECT_EQ(s.positionKnobX, 206);
    EXPECT_EQ(s.seekDrag, 2);
    EXPECT_EQ(s.position, 5000);
    EXPECT_EQ(port.commands,
              (Commands{"status movie length", "play movie from 2669", "status movie length",
                        "play movie from 0", "status movie length", "seek movie to 5000"}));
}

TEST_F(BarMouseTest, PositionKnobWithoutFileOrTravelIsSafe)
{
    s.mediaClosed = 1;
    EXPECT_TRUE(mouse.LeftDown(70, 5, false).startWindowMove);
    EXPECT_EQ(s.seekDrag, 0);
    mouse.LeftUp();

    s.mediaClosed = 0;
    s.positionBarLength = 0;
    port.replies["status movie length"] = "5000";
    mouse.LeftDown(70, 5, false);
    mouse.Move(90, 5);
    EXPECT_EQ(s.position, 0);
}

TEST_F(BarMouseTest, VolumeKnobSetsBothChannels)
{
    s.volumeLevel = 30;
    mouse.LeftDown(95, 80, false);
    EXPECT_EQ(s.volumeDrag, 1);
    mouse.Move(90, 80);
    EXPECT_EQ(s.volumeLevel, 25);
    EXPECT_EQ(waveOut.GetVolume(), 25u * 1129u * 0x10001u);
    mouse.Move(134, 80); // past the right end
    EXPECT_EQ(s.volumeLevel, 58);
    EXPECT_EQ(s.volumeDrag, 2);
    EXPECT_EQ(waveOut.GetVolume(), (65482u << 16) | 65482u);
    mouse.LeftUp();

    mouse.LeftDown(125, 80, false);
    mouse.Move(56, 80); // past the left end
    EXPECT_EQ(s.volumeLevel, 0);
    EXPECT_EQ(waveOut.GetVolume(), 0u);
    mouse.LeftUp();

    s.stepHoldTicks = 1; // key steps held off: no grip
    mouse.LeftDown(65, 80, false);
    EXPECT_EQ(s.volumeDrag, 0);
}

// --- jog dial, shuttle ring and index pad ----------------------------------------

TEST(PointerSector, CountsCounterClockwiseFromTheRight)
{
    EXPECT_EQ(PointerSector(10, 0, 0, 0, 12), 0);
    EXPECT_EQ(PointerSector(0, -10, 0, 0, 12), 3);
    // Straight left on the centre line is -180, folded to just below 180 by
    // the rounded factor: the upper half.
    EXPECT_EQ(PointerSector(-10, 0, 0, 0, 12), 5);
    EXPECT_EQ(PointerSector(-10, 0, 0, 0, 32), 15);
    EXPECT_EQ(PointerSector(-35, 1, 0, 0, 32), 16);
    EXPECT_EQ(PointerSector(0, 10, 0, 0, 12), 9);
    EXPECT_EQ(PointerSector(30, 1, 0, 0, 12), 11);
    EXPECT_EQ(PointerSector(25000, 1, 0, 0, 12), 0); // rounds past 360
    EXPECT_EQ(PointerSector(0, 0, 0, 0, 32), 0);
}

TEST_F(BarMouseTest, DialWithin32PixelsRingBeyond)
{
    mouse.LeftDown(kDialX + 32, kDialY, false);
    EXPECT_EQ(s.knobMode, 1);
    EXPECT_EQ(s.buttonLitTicks[12], 1);
    mouse.Move(kDialX, kDialY - 20); // straight up
    EXPECT_EQ(s.dialPos, 0);
    EXPECT_EQ(s.dialTarget, 3);
    mouse.LeftUp();
    EXPECT_EQ(s.knobMode, 0);
    EXPECT_EQ(s.pendingAction, 0);

    mouse.LeftDown(kDialX + 33, kDialY, false);
    EXPECT_EQ(s.knobMode, 2);
    EXPECT_EQ(s.buttonLitTicks[13], 1);
    EXPECT_EQ(s.ringFade, -100);
    mouse.Move(kDialX - 35, kDialY + 1); // left, just below the centre
    EXPECT_EQ(s.ringPos, 0);
    EXPECT_EQ(s.ringTarget, 16);
}

TEST_F(BarMouseTest, RingReleaseResumesPlayOrPause)
{
    for (int paused : {0, 1}) {
        s.paused = paused;
        s.searchLevel = 5;
        mouse.LeftDown(kDialX, kDialY - 34, false);
        mouse.LeftUp();
        EXPECT_EQ(s.searchLevel, 0);
        EXPECT_EQ(s.pendingAction, paused ? 3 : 2);
    }
}

TEST_F(BarMouseTest, PadTypesTheLastThreeDigits)
{
    s.indexPadShown = 1;
    s.trackNumberTimer = 9;
    const int keys[][2] = {{316, 59}, {330, 59}, {344, 59}, {316, 47}}; // 1 2 3 4
    for (const auto& key : keys) {
        mouse.LeftDown(key[0], key[1], false);
        EXPECT_EQ(s.padKeyTicks, 1);
        mouse.LeftUp();
    }
    EXPECT_EQ(s.typedNumber, 234);
    EXPECT_EQ(s.padKey, 4);
    EXPECT_EQ(s.typedNumberTimer, 70);
    EXPECT_EQ(s.trackNumberTimer, 0);
    Click(316, 71); // 0
    EXPECT_EQ(s.typedNumber, 340);
    s.typedNumber = 995;
    Click(330, 71); // +10
    EXPECT_EQ(s.typedNumber, 999);
    Click(344, 71); // clear
    EXPECT_EQ(s.typedNumber, 0);
    EXPECT_EQ(s.knobMode, 0); // the dial under the pad stays still
}

TEST_F(BarMouseTest, PadPointKeys)
{
    s.indexPadShown = 1;
    index.pointTimes = {"100", "200", "300"};
    s.typedNumberTimer = 9;
    Click(370, 40); // shows the count of points
    EXPECT_EQ(s.trackNumberShown, 3);
    EXPECT_EQ(s.trackNumberTimer, 50);
    EXPECT_EQ(s.typedNumberTimer, 9);
    s.indexBackTimer = 40;
    mouse.LeftDown(320, 22, false);
    EXPECT_EQ(s.padKey, 13);
    EXPECT_EQ(s.indexBackTimer, 50);
    mouse.LeftUp();
    EXPECT_EQ(s.padKeyTicks, 2); // the key acts now
    Click(370, 60);
    EXPECT_EQ(s.padKey, 15);
}

TEST_F(BarMouseTest, RightPressShowsPressesAndHidesThePad)
{
    s.mediaClosed = 1;
    mouse.RightDown(380, 80);
    EXPECT_EQ(s.indexPadShown, 1);
    mouse.RightDown(360, 22);
    EXPECT_EQ(s.padKey, 14);
    EXPECT_EQ(s.padKeyTicks, 3);
    s.trackNumberShown = 7;
    mouse.RightDown(380, 80);
    EXPECT_EQ(s.indexPadShown, 0);
    EXPECT_EQ(s.trackNumberShown, 0);
}

TEST_F(BarMouseTest, RightPressOnPositionBarSkipsTheJogAreaButMinimises)
{
    mouse.RightDown(340, 12); // jog area under the bar, file open
    EXPECT_EQ(s.indexPadShown, 0);
    const MouseOutcome out = mouse.RightDown(300, 5);
    EXPECT_TRUE(out.minimize);
    EXPECT_EQ(s.minimizeState, 2);
    EXPECT_EQ(s.appActive, 0);
    s.mediaClosed = 1;
    mouse.RightDown(340, 12);
    EXPECT_EQ(s.indexPadShown, 1);
}

TEST_F(BarMouseTest, RightPressesOutsideTheBar)
{
    s.abRepeatState = 4;
    mouse.RightDown(180, 23);
    EXPECT_EQ(s.abRepeatState, 2);
    mouse.RightDown(180, 23);
    EXPECT_EQ(s.abRepeatState, 0);
    EXPECT_EQ(mouse.RightDown(220, 30).openFileCommand, 1);
    mouse.RightDown(100, 5);
    EXPECT_EQ(s.titleInTopStrip, 1);
}

// --- releases and the rest ----------------------------------------------------------

TEST_F(BarMouseTest, LeftReleaseRunsReleaseActions)
{
    s.buttonLitTicks[0] = 5;
    s.buttonLitTicks[8] = 7;
    s.buttonLitTicks[12] = 4;
    s.pendingAction = 14;
    MouseOutcome out = mouse.LeftUp();
    EXPECT_EQ(out.openFileCommand, 0);
    EXPECT_EQ(s.pendingAction, 0);
    EXPECT_EQ(s.buttonLitTicks[0], 1);
    EXPECT_EQ(s.buttonLitTicks[3], 0);
    EXPECT_EQ(s.buttonLitTicks[8], 1);
    EXPECT_EQ(s.buttonLitTicks[12], 4);

    s.pendingAction = 15;
    EXPECT_TRUE(mouse.LeftUp().openSettings);
    s.pendingAction = 16;
    out = mouse.LeftUp();
    EXPECT_TRUE(out.enterFullScreen);
    EXPECT_EQ(out.openFileCommand, -1);
    EXPECT_EQ(s.pendingAction, 0);

    mouse.LeftDown(30, 75, false); // POWER quits on the release
    EXPECT_EQ(s.buttonLitTicks[17], 1);
    EXPECT_EQ(s.quitRequested, 0);
    mouse.LeftUp();
    EXPECT_EQ(s.quitRequested, 1);
    EXPECT_EQ(s.pendingAction, 0);
    EXPECT_EQ(s.mouseButtonHeld, 0);
}

TEST_F(BarMouseTest, ReleaseEndsAButtonSearchOfEitherButton)
{
    mouse.LeftDown(220, 50, false);
    mouse.LeftUp();
    EXPECT_EQ(s.rewindHeld, 0);
    EXPECT_EQ(s.pendingAction, 9);
    s.pendingAction = 0;
    mouse.RightDown(290, 50);
    mouse.RightUp();
    EXPECT_EQ(s.fastForwardHeld, 0);
    EXPECT_EQ(s.searchButton, 0);
    EXPECT_EQ(s.pendingAction, 9);
}

TEST_F(BarMouseTest, BadgeDragAndDrop)
{
    s.badgeGone = 0;
    mouse.LeftDown(150, 30, false);
    EXPECT_EQ(s.badgeDragging, 1);
    EXPECT_EQ(s.titleLine, 0); // the badge lies over the title
    mouse.Move(153, 27);
    mouse.LeftUp();
    EXPECT_EQ(s.badgeX, 3);
    EXPECT_EQ(s.badgeY, -3);
    EXPECT_EQ(s.badgeFall, 0); // close enough to its place: stays

    mouse.LeftDown(150, 30, false);
    mouse.Move(190, 40);
    mouse.LeftUp();
    EXPECT_EQ(s.badgeFall, 1);
    EXPECT_EQ(s.badgeDragging, 0);

    mouse.LeftDown(190, 50, false); // caught while falling
    EXPECT_EQ(s.badgeFall, 0);
    mouse.Move(191, 51);
    mouse.LeftUp();
    EXPECT_EQ(s.badgeFall, 0); // not dragged: it hangs there

    s.badgeGone = 1;
    s.badgeX = 0;
    s.badgeY = 0;
    mouse.LeftDown(150, 30, false);
    EXPECT_EQ(s.badgeDragging, 0);
    EXPECT_EQ(s.titleLine, 1);
}

TEST_F(BarMouseTest, WindowMovesMinimiseAndSmallHandlers)
{
    EXPECT_TRUE(mouse.LeftDown(100, 10, false).startWindowMove);
    EXPECT_EQ(s.mouseButtonHeld, 0);
    EXPECT_TRUE(mouse.LeftDoubleClick().startWindowMove);

    s.appActive = 0;
    mouse.LeftDown(100, 10, true); // minimised: stays inactive
    EXPECT_EQ(s.appActive, 0);
    mouse.Wheel(120);
    EXPECT_EQ(s.scrollStepRequest, 0);
    mouse.LeftDown(100, 10, false);
    EXPECT_EQ(s.appActive, 1);
    mouse.Wheel(-120);
    EXPECT_EQ(s.scrollStepRequest, -1);
    mouse.Wheel(120);
    EXPECT_EQ(s.scrollStepRequest, 1);

    const MouseOutcome out = mouse.LeftDown(300, 5, false);
    EXPECT_TRUE(out.minimize);
    EXPECT_FALSE(out.startWindowMove);
    EXPECT_EQ(s.minimizeState, 1);
    EXPECT_EQ(s.appActive, 0);

    mouse.MiddleDown();
    EXPECT_EQ(s.toggleRequest, 1);
    mouse.Move(100, 5);
    EXPECT_EQ(s.knobHover, 1);
    mouse.Move(100, 17);
    EXPECT_EQ(s.knobHover, 0);
}

} // namespace
