/*
 * Drives MediaDevice through a RecordingPort and checks both the exact command strings it sends
 * and what it writes back into PlayerState. As these tests use the port, it appends each sent
 * command to commands and its reply buffer size to capacities. It answers from replies by command
 * text, and it hands out queued answers in order, so the same command asked twice can get two
 * different replies. Each test gets a fresh fixture, so paused, closed and search state start from
 * PlayerState's defaults unless the test sets them.
 */
#include "platform/decimal.h"
#include "playback/media_device.h"
#include "support/recording_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {
using Commands = std::vector<std::string>;

struct MediaDeviceTest : ::testing::Test {
    PlayerState state;
    RecordingPort port;
    // Members are initialised in declaration order, so state and port exist before device is built
    // from them; moving device above them would hand it unconstructed objects.
    MediaDevice device{state, port};
};

TEST_F(MediaDeviceTest, ToggleFromPlayingPausesAndReadsPosition)
{
    // From playing, the toggle pauses first and then asks for the position, storing the reply 1234
    // as the transport position.
    port.replies["status movie position"] = "1234";
    device.TogglePlayPause();
    EXPECT_EQ(port.commands, (Commands{"pause movie", "status movie position"}));
    EXPECT_EQ(state.transport.paused, 1);
    EXPECT_EQ(state.transport.position, 1234);
}

TEST_F(MediaDeviceTest, ToggleFromPausedPlaysTwice)
{
    state.transport.paused = true;
    device.TogglePlayPause();
    EXPECT_EQ(port.commands, (Commands{"play movie", "play movie"}));
    EXPECT_EQ(state.transport.paused, 0);
}

TEST_F(MediaDeviceTest, ToggleDuringSearchAlwaysResumesNormalPlay)
{
    // A nonzero searchLevel, forward or backward, makes the toggle send the double play whatever
    // paused says, and it resets the level to 0.
    for (int paused : {0, 1}) {
        port.commands.clear();
        state.transport.paused = paused;
        state.transport.searchLevel = paused ? -3 : 5;
        device.TogglePlayPause();
        EXPECT_EQ(port.commands, (Commands{"play movie", "play movie"})) << paused;
        EXPECT_EQ(state.transport.paused, 0);
        EXPECT_EQ(state.transport.searchLevel, 0);
    }
}

TEST_F(MediaDeviceTest, ToggleWhileClosedOpensTheCurrentEntryFromTheStart)
{
    // Paused or not (a close leaves it not paused), a closed device opens.
    for (bool paused : {true, false}) {
        port.commands.clear();
        state.transport.mediaClosed = true;
        state.transport.paused = paused;
        state.transport.position = 500;
        int opened = 0;
        // The open is delegated to this callback, so its own commands are not recorded. The check
        // inside proves the position is reset to 0 before the open runs.
        device.openCurrentEntry = [&] {
            ++opened;
            EXPECT_EQ(state.transport.position, 0);
            state.transport.mediaClosed = false; // as an open that worked
        };
        device.TogglePlayPause();
        EXPECT_EQ(opened, 1) << paused;
        EXPECT_EQ(state.transport.mediaClosed, 0) << paused;
        EXPECT_FALSE(state.transport.paused) << paused;
        EXPECT_EQ(port.commands, (Commands{"play movie"})) << paused;
    }
    // An open that failed leaves the device closed, and nothing is sent.
    port.commands.clear();
    // Close sends a command of its own and leaves the device closed and not paused, so the
    // recording is cleared again before the toggle under test.
    device.Close();
    port.commands.clear();
    // An open that does nothing leaves mediaClosed set, and the toggle then sends no play at all.
    device.openCurrentEntry = [] {};
    device.TogglePlayPause();
    EXPECT_TRUE(state.transport.mediaClosed);
    EXPECT_FALSE(state.transport.paused);
    EXPECT_TRUE(port.commands.empty());
}

TEST_F(MediaDeviceTest, QueriesHaveRoomForAnyReplyAndCommandsNone)
{
    device.TogglePlayPause(); // pause, then the position
    device.StatusMode();
    device.StatusLength();
    device.Play();
    // Commands get a zero-sized reply buffer and queries 256 bytes, in send order: pause, status
    // position, status mode, status length, play.
    EXPECT_EQ(port.capacities, (std::vector<std::size_t>{0, 256, 256, 256, 0}));
}

TEST_F(MediaDeviceTest, ModesAndTimeFormatsAreReadFromTheirReplies)
{
    // The mode reply must match a whole known word. An empty reply means not open, and any other
    // text, even one starting with stopped, is kOther.
    const std::pair<const char*, DeviceMode> modes[] = {
        {"", DeviceMode::kNotOpen},        {"stopped", DeviceMode::kStopped},
        {"playing", DeviceMode::kPlaying}, {"paused", DeviceMode::kPaused},
        {"seeking", DeviceMode::kOther},   {"stopped and more", DeviceMode::kOther},
    };
    for (const auto& [reply, mode] : modes) {
        port.replies["status movie mode"] = reply;
        EXPECT_EQ(device.StatusMode(), mode) << reply;
    }
    const std::pair<const char*, std::optional<TimeFormat>> formats[] = {
        {"", std::nullopt},
        {"frames", TimeFormat::kFrames},
        {"milliseconds", TimeFormat::kMilliseconds},
        {"bytes", std::nullopt},
    };
    for (const auto& [reply, format] : formats) {
        port.replies["status movie time format"] = reply;
        EXPECT_EQ(device.StatusTimeFormat(), format) << reply;
    }
}

TEST_F(MediaDeviceTest, CloseResetsThePerFileState)
{
    state.transport.abRepeatState = AbRepeat::kHoldsA;
    state.transport.abPointAMs = 10;
    state.transport.abPointAFrames = 3;
    state.transport.paused = true;
    state.bar.positionKnobX = 40;
    state.points.typedNumber = 12;
    state.points.typedNumberTimer = 5;
    state.points.indexNumber = 3;
    state.points.trackNumberTimer = 9;
    state.points.trackNumberShown = 1;
    // Close clears the A point in both units, the knob position, the typed number, the index and
    // their timers, so none of them carries over to the next file.
    device.Close();
    EXPECT_EQ(port.commands, (Commands{"close movie"}));
    EXPECT_EQ(state.transport.mediaClosed, 1);
    EXPECT_EQ(state.transport.abRepeatState, AbRepeat::kOff);
    EXPECT_FALSE(state.transport.paused);
    for (int v :
         {state.transport.abPointAMs, state.transport.abPointAFrames, state.bar.positionKnobX,
          state.points.typedNumber, state.points.typedNumberTimer, state.points.indexNumber,
          state.points.trackNumberTimer, state.points.trackNumberShown})
        EXPECT_EQ(v, 0);
}

TEST_F(MediaDeviceTest, SetTimeFormatSwitchesOnlyFromTheOtherFormat)
{
    constexpr TimeFormat kFrames = TimeFormat::kFrames, kMs = TimeFormat::kMilliseconds;
    struct Case {
        TimeFormat argument;
        std::string reply;
        Commands expected;
    } cases[] = {
        {kFrames, "milliseconds", {"status movie time format", "set movie time format frames"}},
        {kFrames, "frames", {"status movie time format"}},
        {kMs, "frames", {"status movie time format", "set movie time format milliseconds"}},
        {kMs, "milliseconds", {"status movie time format"}},
        {kMs, "", {"status movie time format"}},
        {kFrames, "millisecondsX", {"status movie time format"}},
    };
    // SetTimeFormat always queries first and sends a set only when the reply names the other
    // format exactly. An empty or unknown reply such as millisecondsX sends nothing, and every row
    // gets the requested format back.
    for (const Case& c : cases) {
        port.commands.clear();
        port.replies["status movie time format"] = c.reply;
        EXPECT_EQ(device.SetTimeFormat(c.argument), c.argument);
        EXPECT_EQ(port.commands, c.expected) << int(c.argument) << " " << c.reply;
    }
}

TEST_F(MediaDeviceTest, SeekRelativeByLevelAndMode)
{
    // The rows fix the step. Amount 0 scales by 1000, amount 1 by 30, any other amount by 1. The
    // table entry is taken at level + 1 going forward in mode 1, and at the level's size
    // otherwise, capped at 9; the entries read 2, 3 and 20 at 2, 3 and 9. For example, level 1
    // forward from 10000 is 10000 + 2 * 1000. Mode 3 adds amount itself, and targets below 0
    // become 0.
    struct Case {
        int mode, amount, level, start;
        int expectedTarget;
    } cases[] = {
        {1, 0, 1, 10000, 10000 + 2 * 1000}, // ms: level + 1
        {1, 0, 8, 0, 20 * 1000},            // capped at index 9 ...
        {1, 0, 9, 0, 20 * 1000},            // ... so 8 and 9 move alike
        {1, 1, -2, 5000, 5000 - 2 * 30},    // backward: the level itself
        {0, 2, 3, 100, 103},                // frames: the level itself, unit 1
        {0, 0, -9, 100000, 100000 - 20 * 1000},
        {0, 1, -9, 100, 0},     // clamped at 0
        {3, -5000, 4, 3000, 0}, // an offset, clamped
        {3, 7000, 0, 3000, 10000},
        {1, 5, 2, 0, 3},       // any other amount is a unit of 1
        {1, 0, 0, 4000, 4000}, // level 0 moves nothing
    };
    for (const Case& c : cases) {
        port.commands.clear();
        state.transport.searchLevel = c.level;
        // The first position reply is the start the step is added to. The second, 42, is read
        // after the seek and is both returned and stored.
        port.queued["status movie position"] = {std::to_string(c.start), "42"};
        port.replies["status movie time format"] = "milliseconds";
        const int result = device.SeekRelative(static_cast<SeekMode>(c.mode), c.amount);
        const std::string seek = "seek movie to " + std::to_string(c.expectedTarget);
        EXPECT_NE(std::find(port.commands.begin(), port.commands.end(), seek), port.commands.end())
            << "mode " << c.mode << " amount " << c.amount << " level " << c.level;
        EXPECT_EQ(result, 42);
        EXPECT_EQ(state.transport.position, 42);
    }
}

TEST_F(MediaDeviceTest, SeekRelativeMeasuresInItsFormatAndRestoresTheWorkingOne)
{
    state.transport.timeFormatMs = TimeFormat::kMilliseconds;
    state.transport.searchLevel = 2;
    port.queued["status movie time format"] = {"milliseconds", "frames"};
    port.queued["status movie position"] = {"50", "52"};
    // Level 2 with a unit of 1 takes 50 to 52. The first format query says milliseconds, so frames
    // is set; the second says frames, so milliseconds is set back, and the stored timeFormatMs is
    // left untouched.
    device.SeekRelative(SeekMode::kFramesByLevel, seek_unit::kOne);
    EXPECT_EQ(port.commands,
              (Commands{"status movie time format", "set movie time format frames",
                        "status movie position", "seek movie to 52", "status movie time format",
                        "set movie time format milliseconds", "status movie position"}));
    EXPECT_EQ(state.transport.timeFormatMs, TimeFormat::kMilliseconds);
}

TEST_F(MediaDeviceTest, SourceRectCropsAroundTheCentreAndClampsThePan)
{
    // The crop keeps the picture's centre: zoom 0.5 of 320 x 240 is 160 x 120 at (80, 60). Pan may
    // move it by at most the margin, so pan 100 becomes 80 and x becomes 160, while panY -100
    // pulls y to 0. At zoom 1.0 there is no margin and pan resets to 0. Size mode 7 uses 0.9, so
    // 320 becomes 288; the margin computed from 1 - 0.9 comes out just under 16 and truncates to
    // 15.
    struct Case {
        double zoom;
        int sizeMode, panX, panY;
        std::string expected;
        int clampedPanX;
    } cases[] = {
        {1.0, 4, 30, -30, "put movie source at 0 0 320 240", 0}, // whole picture, pan forced to 0
        {0.5, 4, 0, 0, "put movie source at 80 60 160 120", 0},
        {0.5, 4, 100, -100, "put movie source at 160 0 160 120", 80}, // pan at most the margin
        {0.5, 7, 0, 0, "put movie source at 15 11 288 216",
         0}, // above 6: always 0.9 (1 - 0.9 truncates low)
    };
    for (const Case& c : cases) {
        port.commands.clear();
        state.video.videoWidth = 320;
        state.video.videoHeight = 240;
        state.video.zoomX = state.video.zoomY = c.zoom;
        state.settings.fullScreenSizeMode = c.sizeMode;
        state.video.panX = c.panX;
        state.video.panY = c.panY;
        device.ApplySourceRect();
        EXPECT_EQ(port.commands, (Commands{c.expected})) << c.zoom << " " << c.sizeMode;
        EXPECT_EQ(state.video.panX, c.clampedPanX);
    }
}

TEST_F(MediaDeviceTest, WhereDestinationParsesUpToFourFields)
{
    int x = 1, y = 2, w = 3, h = 4;
    port.replies["where movie destination"] = "0 0 320 240";
    // Only the fields the reply supplies are overwritten. An empty reply leaves all four, and 5 6
    // sets x and y but keeps w and h from before.
    device.WhereDestination(x, y, w, h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 320, 240}));

    port.replies["where movie destination"] = "";
    device.WhereDestination(x, y, w, h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 320, 240}));

    port.replies["where movie destination"] = "5 6";
    device.WhereDestination(x, y, w, h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{5, 6, 320, 240}));
}

TEST(MediaDeviceParse, RepliesReadLikeDecimalNumbers)
{
    struct Case {
        const char* reply;
        int value;
    } cases[] = {{"", 0},
                 {"123", 123},
                 {"  -45xyz", -45},
                 {"abc", 0},
                 {"+7", 7},
                 {"99999999999", INT_MAX},
                 {"-99999999999", INT_MIN},
                 {"12 34", 12}};
    // Leading spaces and a plus sign are accepted, and reading stops at the first non-digit. Text
    // with no number gives 0, and values beyond the int range saturate to INT_MAX or INT_MIN.
    for (const Case& c : cases)
        EXPECT_EQ(ParseDecimal(c.reply), c.value) << c.reply;
}

TEST_F(MediaDeviceTest, CommandStrings)
{
    device.OpenFile("a b.mpg");
    device.PlayFrom(77);
    device.SeekTo(0);
    device.AttachWindow(4194305);
    device.DetachWindow();
    device.DetachWindowMinimized();
    device.PutDestination(1, 2, 3, 4);
    port.replies["status movie mode"] = "stopped";
    EXPECT_EQ(device.StatusMode(), DeviceMode::kStopped);
    // The file name is quoted so the space in a b.mpg stays part of it, and the window handle is
    // written in decimal.
    EXPECT_EQ(port.commands, (Commands{"open \"a b.mpg\" type mpegvideo alias movie",
                                       "play movie from 77", "seek movie to 0",
                                       "window movie handle 4194305", "window movie handle default",
                                       "window movie handle default state minimized",
                                       "put movie destination at 1 2 3 4", "status movie mode"}));
}
} // namespace
