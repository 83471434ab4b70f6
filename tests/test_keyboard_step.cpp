/*
 * Tests the keyboard step through a fixture that owns the player state, a recording device port,
 * the key state, the volume word, the index store and a host. The host logs window calls into the
 * port's own command list. Each Step runs KeyboardStep, which reads the keys and leaves requests,
 * flags and a debounce count in the state. It then runs TakeKeyRequests, which carries those
 * requests out on the device, mixer and host. The cases check one action per keystroke, taps that
 * fall between polls, the debounce in stepHoldTicks, inactive windows and the order of the
 * commands sent.
 */
#include "controls/keyboard_step.h"
#include "playback/action_step.h"
#include "playback/key_requests.h"
#include "support/recording_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace {
using Commands = std::vector<std::string>;

// The last seek sent, "" when none was.
std::string LastSeek(const Commands& commands)
{
    // Walks from the newest command back, so the most recent seek wins; rfind at position 0
    // matches only at the start of the string.
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        if (it->rfind("seek movie to ", 0) == 0)
            return *it;
    }
    return {};
}

// Copies one channel level into both 16-bit words; the low word is the left channel, the one the
// volume keys read.
constexpr std::uint32_t Both(std::uint32_t channel) { return channel | channel << 16; }

// Notes the window calls among the device commands, so their order shows.
struct RecordingHost : WindowHost {
    // Shared with the device, so host calls land in the same list as device commands and their
    // relative order can be asserted.
    RecordingPort& port;
    explicit RecordingHost(RecordingPort& p) : port(p) {}
    void EnterFullScreen() override { port.commands.push_back("host: enter full screen"); }
    void LeaveFullScreen() override { port.commands.push_back("host: leave full screen"); }
    void LayoutVideo() override { port.commands.push_back("host: layout"); }
};

class KeyboardStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Canned reply to the time-format query. The 640 by 480 picture is the base of every
        // source rectangle below: for example, zoom 0.99 gives a width of 633.
        port.replies["status movie time format"] = "milliseconds";
        state.video.videoWidth = 640;
        state.video.videoHeight = 480;
    }

    // The keys read, then what they asked for carried out, as the tick does.
    void Step()
    {
        KeyboardStep(state, keys);
        TakeKeyRequests(state, device, index, waveOut, host);
    }
    void Hold(std::initializer_list<int> held)
    {
        for (int key : held)
            keys.Press(key);
    }
    // Press then release before any poll leaves only the latch set, so the Step sees a key that is
    // already up.
    void Tap(int key)
    {
        keys.Press(key);
        keys.Release(key);
    }

    PlayerState state;
    RecordingPort port;
    // Device and host take state and port by reference in their initializers, which relies on
    // those members being declared above them.
    MediaDevice device{state, port};
    KeyState keys;
    WaveOut waveOut;
    IndexStore index;
    RecordingHost host{port};
};

// Reading the keys only records what they ask; nothing reaches the device,
// the mixer or the windows until the requests are taken, and then once.
TEST_F(KeyboardStepTest, ReadingTheKeysOnlyAsks)
{
    // In full screen, Alt+Enter asks to leave; M asks for volume up.
    state.windows.fullScreen = true;
    waveOut.SetVolume(Both(30 * 1129));
    Hold({'M', key::kAlt, key::kEnter});
    KeyboardStep(state, keys);
    EXPECT_TRUE(port.commands.empty());
    EXPECT_EQ(waveOut.GetVolume(), Both(30 * 1129));
    EXPECT_TRUE(state.requests.keys.switchFullScreen);
    EXPECT_TRUE(state.requests.keys.volumeUp);
    TakeKeyRequests(state, device, index, waveOut, host);
    EXPECT_EQ(port.commands, Commands{"host: leave full screen"});
    EXPECT_GT(waveOut.GetVolume(), Both(30 * 1129));
    const std::uint32_t after = waveOut.GetVolume();
    // A second take finds the requests already used: no new command, and the volume is unchanged.
    TakeKeyRequests(state, device, index, waveOut, host);
    EXPECT_EQ(port.commands.size(), 1u);
    EXPECT_EQ(waveOut.GetVolume(), after);
}

TEST_F(KeyboardStepTest, VolumeKeysStepBothChannelsByTheLeftChannelsLevel)
{
    struct Case {
        std::uint32_t before;
        int key;
        std::uint32_t after;
        int volumeLevel;
    } cases[] = {
        {0, 'N', 0, 0},                      // stays at the bottom
        {0xFFFFFFFFu, 'M', Both(65535), 58}, // a failed read counts as full
        {0xFFFFFFFFu, 'N', Both(57 * 1129), 56},
        {Both(58 * 1129), 'M', Both(65535), 58}, // the top step is capped
        {Both(58 * 1129), key::kOpenBracket, Both(57 * 1129), 56},
        {0x0000FFFFu | Both(0) << 16, key::kCloseBracket, Both(65535),
         58}, // the left channel counts
        {Both(10 * 1129 + 500), key::kCloseBracket, Both(11 * 1129), 10},
    };
    // Each key moves the left channel's level by one step of 1129 and writes the result to both
    // words. From 10 * 1129 + 500 the level is 10, so ] gives 11 * 1129. From 58 * 1129, one step
    // up is 59 * 1129, which is above 65535, so the word is capped at 65535. From full, N gives 57
    // * 1129.
    for (const Case& c : cases) {
        waveOut.SetVolume(c.before);
        keys.Press(c.key);
        Step();
        keys.Release(c.key);
        Step(); // no repeat once released
        EXPECT_EQ(waveOut.GetVolume(), c.after) << c.before << " key " << c.key;
        EXPECT_EQ(state.bar.volumeLevel, c.volumeLevel) << c.before << " key " << c.key;
    }

    // A held key repeats every tick.
    waveOut.SetVolume(Both(20 * 1129));
    Hold({'N'});
    Step();
    Step();
    // Two Steps with N held go from level 20 to level 18.
    EXPECT_EQ(waveOut.GetVolume(), Both(18 * 1129));
}

TEST_F(KeyboardStepTest, SearchKeysTakeTheFirstRowThatApplies)
{
    index.pointTimes = {"1000", "5000"};
    port.replies["status movie position"] = "3000"; // between the two points

    // keyFlags gets one bit for the search key read this tick: comma 1, right 2, left 4, period 8.
    // Only the first row that applies is read, so later keys in held add nothing.
    struct Case {
        std::vector<int> held;
        int paused;
        int keyFlags, searchStepRequest, pendingAction, stepHoldTicks, indexBackTimer;
        std::string seek; // the index point reached
    } cases[] = {
        {{key::kShift, key::kComma, key::kRight}, 0, 0, 0, 0, 0, 50, "seek movie to 1"},
        {{key::kComma, key::kRight, key::kPeriod}, 0, 1, -1, 0, 0, 40, ""},
        {{key::kRight, key::kLeft, key::kPeriod}, 0, 2, 0, 6, 7, 40, ""},
        {{key::kRight, key::kLeft}, 1, 2, +1, 0, 0, 40, ""},
        {{key::kLeft, key::kPeriod}, 0, 4, 0, 5, 7, 40, ""},
        {{key::kLeft, key::kPeriod}, 1, 4, -1, 0, 0, 40, ""},
        {{key::kShift, key::kPeriod}, 1, 0, 0, 0, 0, 40, "seek movie to 5001"},
        {{key::kPeriod}, 0, 8, +1, 0, 0, 40, ""},
        {{}, 0, 0, 0, 0, 0, 40, ""},
    };
    for (const Case& c : cases) {
        // Fresh state for every case. The key object persists across cases, so each case releases
        // what it pressed.
        state = PlayerState();
        state.transport.paused = c.paused;
        state.transport.keyFlags = 15; // describes one tick only
        state.points.indexBackTimer = 40;
        port.commands.clear();
        for (int key : c.held)
            keys.Press(key);
        Step();
        for (int key : c.held)
            keys.Release(key);
        // c refers into the array, so &c - cases is the row index.
        const std::string trace = "case " + std::to_string(&c - cases);
        // Playing, right asks action 6 and left asks action 5, each with a debounce of 7, instead
        // of a search step; paused, they ask search steps of +1 and -1. Shift with comma or period
        // seeks to an index point and sets no flag, and Shift with comma also sets indexBackTimer
        // to 50.
        EXPECT_EQ(state.transport.keyFlags, c.keyFlags) << trace;
        EXPECT_EQ(state.requests.shared.searchStep, c.searchStepRequest) << trace;
        EXPECT_EQ(state.requests.shared.action, static_cast<Action>(c.pendingAction)) << trace;
        EXPECT_EQ(state.tick.stepHoldTicks, c.stepHoldTicks) << trace;
        EXPECT_EQ(state.points.indexBackTimer, c.indexBackTimer) << trace;
        EXPECT_EQ(LastSeek(port.commands), c.seek) << trace;
    }
}

// Held over several polls, Shift with period passes one point, not one per poll.
TEST_F(KeyboardStepTest, AnIndexPointKeyJumpsOncePerKeystroke)
{
    index.pointTimes = {"1000", "5000", "9000"};
    port.replies["status movie position"] = "500";
    Hold({key::kShift, key::kPeriod});
    for (int poll = 0; poll < 4; ++poll)
        Step();
    // Four polls produce one seek: from position 500 to the point at 1000, sent as 1001.
    EXPECT_EQ(std::count_if(port.commands.begin(), port.commands.end(),
                            [](const std::string& c) { return c.rfind("seek movie to", 0) == 0; }),
              1);
    EXPECT_EQ(LastSeek(port.commands), "seek movie to 1001");
    EXPECT_EQ(state.requests.shared.searchStep, 0); // nor does it fall through to a search
    keys.Release(key::kPeriod);
    Step();
    port.replies["status movie position"] = "1001";
    // A new press reads the position afresh: from 1001, the next point is 5000.
    keys.Press(key::kPeriod);
    Step();
    EXPECT_EQ(LastSeek(port.commands), "seek movie to 5001");
}

TEST_F(KeyboardStepTest, AQuickTapBetweenTwoPollsActsOnce)
{
    Tap(key::kComma);
    Step();
    // The tap is seen through the latch, although the key is already up at the poll.
    EXPECT_EQ(state.transport.keyFlags, 1);
    EXPECT_EQ(state.requests.shared.searchStep, -1);
    // Step leaves searchStep set, so the test clears it to see whether the second Step sets it
    // again.
    state.requests.shared.searchStep = 0;
    Step();
    EXPECT_EQ(state.transport.keyFlags, 0);
    EXPECT_EQ(state.requests.shared.searchStep, 0);

    Tap('S');
    Step();
    Step();
    // One S step takes zoomX from 1.0 to 0.99. At 640 by 480 that is 633 by 475, placed at (640 -
    // 633) / 2 = 3 and (480 - 475) / 2 = 2 after truncation. The second Step sends nothing.
    EXPECT_DOUBLE_EQ(state.video.zoomX, 0.99);
    EXPECT_EQ(port.commands, Commands{"put movie source at 3 2 633 475"});
}

// A keystroke quicker than a tick (xdotool key, a light finger) falls
// between two polls: it still counts once.
TEST_F(KeyboardStepTest, EveryKeyMeantOncePerKeystrokeCountsATapBetweenTwoPolls)
{
    const struct {
        const char* name;
        std::vector<int> keys; // pressed in this order, then let go in the reverse
        // Tells whether the state holds the request expected for that key after one KeyboardStep.
        std::function<bool(const PlayerState&)> asked;
    } cases[] = {
        {"Space",
         {key::kSpace},
         [](const PlayerState& s) { return s.requests.shared.action == Action::kPause; }},
        {"M", {'M'}, [](const PlayerState& s) { return s.requests.keys.volumeUp; }},
        {"]", {key::kCloseBracket}, [](const PlayerState& s) { return s.requests.keys.volumeUp; }},
        {"N", {'N'}, [](const PlayerState& s) { return s.requests.keys.volumeDown; }},
        {"[", {key::kOpenBracket}, [](const PlayerState& s) { return s.requests.keys.volumeDown; }},
        {"Alt+Enter",
         {key::kAlt, key::kEnter},
         [](const PlayerState& s) { return s.requests.keys.switchFullScreen; }},
    };
    for (const auto& c : cases) {
        state = PlayerState();
        for (int k : c.keys)
            keys.Press(k);
        // Letting go in reverse keeps Alt down while Enter goes down and up.
        for (auto k = c.keys.rbegin(); k != c.keys.rend(); ++k)
            keys.Release(*k);
        // Only KeyboardStep runs, with no take, so the requests stay in the state to be inspected.
        KeyboardStep(state, keys);
        EXPECT_TRUE(c.asked(state)) << c.name;
        // Once: the next poll finds nothing.
        state = PlayerState();
        KeyboardStep(state, keys);
        EXPECT_FALSE(c.asked(state)) << c.name << " again";
    }
}

// J and K leave a request for the tick, one per press however long held,
// also during the debounce; they send no command.
TEST_F(KeyboardStepTest, JAndKAskForTheNextTrackOncePerPress)
{
    const struct {
        int key;
        TrackRequest request;
    } cases[] = {{'J', TrackRequest::kSubtitles}, {'K', TrackRequest::kAudio}};
    for (const auto& c : cases) {
        // A debounce of 3 ticks is running, and the track keys act regardless.
        state.tick.stepHoldTicks = 3;
        Hold({c.key});
        Step();
        EXPECT_EQ(state.requests.keys.track, c.request);
        // Cleared by hand: with the key still held, the next Step must not ask again.
        state.requests.keys.track = TrackRequest::kNone;
        Step();
        EXPECT_EQ(state.requests.keys.track, TrackRequest::kNone);
        keys.Release(c.key);
        // Released and tapped: a new press asks once more.
        Tap(c.key);
        Step();
        EXPECT_EQ(state.requests.keys.track, c.request);
        state.requests.keys.track = TrackRequest::kNone;
    }
    EXPECT_TRUE(port.commands.empty());
}

// The speed and delay keys leave requests, one per press, also during the
// debounce; Shift turns the subtitle delay keys into line steps.
TEST_F(KeyboardStepTest, SpeedAndDelayKeysAskOncePerPress)
{
    // speedStep, speedReset, subtitleDelayStep, audioDelayStep, subtitleLineStep
    using Asked = std::tuple<int, bool, int, int, int>;
    const struct {
        std::vector<int> held;
        Asked asked;
    } cases[] = {
        {{'P'}, {+1, false, 0, 0, 0}},
        {{'O'}, {-1, false, 0, 0, 0}},
        {{'I'}, {0, true, 0, 0, 0}},
        {{'U'}, {0, false, +1, 0, 0}},
        {{'Y'}, {0, false, -1, 0, 0}},
        {{'R'}, {0, false, 0, +1, 0}},
        {{'E'}, {0, false, 0, -1, 0}},
        {{key::kShift, 'U'}, {0, false, 0, 0, +1}},
        {{key::kShift, 'Y'}, {0, false, 0, 0, -1}},
    };
    // Collects the five request fields in the tuple's order, so one comparison checks them all.
    const auto asked = [&] {
        const KeyRequests& r = state.requests.keys;
        return Asked{r.speedStep, r.speedReset, r.subtitleDelayStep, r.audioDelayStep,
                     r.subtitleLineStep};
    };
    for (const auto& c : cases) {
        // The last held key names the case in failure messages.
        SCOPED_TRACE(c.held.back());
        state.tick.stepHoldTicks = 3;
        for (int key : c.held)
            keys.Press(key);
        Step();
        EXPECT_EQ(asked(), c.asked);
        // Reset so the next Step shows whether a key that is still held asks a second time.
        state.requests.keys = KeyRequests();
        Step(); // still held: nothing more
        EXPECT_EQ(asked(), Asked(0, false, 0, 0, 0));
        for (int key : c.held)
            keys.Release(key);
        Step();
    }
    EXPECT_TRUE(port.commands.empty());
}

TEST_F(KeyboardStepTest, SpaceTogglesOnlyOutsideTheDebounce)
{
    struct Case {
        int paused, mediaClosed, stepHoldTicks;
        int pendingAction, stepHoldAfter;
    } cases[] = {
        {0, 0, 0, 3, 5}, // playing: pause
        {1, 0, 0, 2, 5}, // paused: play
        {0, 1, 0, 0, 5}, // no file: only the debounce
        {0, 0, 1, 0, 1},
    };
    // Space while playing asks action 3, and while paused asks action 2; either way the debounce
    // becomes 5. With no file open, only the debounce is set. With a debounce already running,
    // Space does nothing and the count stays as it was.
    for (const Case& c : cases) {
        state.transport.paused = c.paused;
        state.transport.mediaClosed = c.mediaClosed;
        state.tick.stepHoldTicks = c.stepHoldTicks;
        state.requests.shared.action = Action::kNone;
        Hold({key::kSpace});
        Step();
        keys.Release(key::kSpace);
        SCOPED_TRACE("case " + std::to_string(&c - cases));
        EXPECT_EQ(state.requests.shared.action, static_cast<Action>(c.pendingAction));
        EXPECT_EQ(state.tick.stepHoldTicks, c.stepHoldAfter);
    }
}

TEST_F(KeyboardStepTest, DuringTheDebouncePictureKeysWaitWhileVolumeAndArrowsAct)
{
    // Paused, so right asks for a search step rather than an action.
    state.transport.paused = true;
    state.tick.stepHoldTicks = 2;
    waveOut.SetVolume(Both(30 * 1129));
    Hold({key::kSpace, 'X', 'S', 'C', 'N', key::kRight});
    Step();
    // N still acts during the debounce, taking level 30 down to 29.
    EXPECT_EQ(waveOut.GetVolume(), Both(29 * 1129));
    EXPECT_EQ(state.transport.keyFlags, 2);
    EXPECT_EQ(state.requests.shared.searchStep, +1);
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
    // Step does not count the debounce down; the test zeroes it by hand below.
    EXPECT_EQ(state.tick.stepHoldTicks, 2);
    EXPECT_DOUBLE_EQ(state.video.zoomX, 1.0);
    EXPECT_TRUE(port.commands.empty());

    // A press made during the debounce acts once it has run out.
    for (int key : {int(key::kSpace), int('X'), int('S'), int('C'), int('N'), int(key::kRight)})
        keys.Release(key);
    Tap('Z');
    Step();
    // The debounce still runs, so the latched picture-key presses keep waiting.
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
    state.tick.stepHoldTicks = 0;
    Step();
    // X's press from the debounce is still latched. The result is X's kLarger, not the kSmaller
    // that Z alone asks.
    EXPECT_EQ(state.requests.shared.action, Action::kLarger);
}

TEST_F(KeyboardStepTest, KeysPressedInTheBackgroundNeverAct)
{
    state.windows.appActive = false;
    for (int key :
         {int(key::kComma), int('M'), int(key::kSpace), int('X'), int('S'), int(key::kRight)})
        Tap(key);
    Step();
    state.windows.appActive = true;
    // The taps made while the application was inactive do not act on this later Step either.
    Step();
    EXPECT_EQ(state.transport.keyFlags, 0);
    EXPECT_EQ(state.requests.shared.searchStep, 0);
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
    EXPECT_EQ(state.tick.stepHoldTicks, 0);
    // The volume word is untouched and still reads as all ones.
    EXPECT_EQ(waveOut.GetVolume(), 0xFFFFFFFFu);
    EXPECT_EQ(state.bar.volumeLevel, 0);
    EXPECT_DOUBLE_EQ(state.video.zoomX, 1.0);
    EXPECT_TRUE(port.commands.empty());

    // Full screen listens while another program is active.
    state.windows.appActive = false;
    state.windows.fullScreen = true;
    Tap(key::kComma);
    Step();
    // Comma is counted while another program is active, because the player is in full screen.
    EXPECT_EQ(state.transport.keyFlags, 1);
}

TEST_F(KeyboardStepTest, XAndZResizeTheWindowLaterOrTheFullScreenPictureAtOnce)
{
    // Paused, the picture is drawn again where the device stands, not at
    // the kept position.
    state.transport.position = 1234;
    port.replies["status movie position"] = "4321";
    struct Case {
        int fullScreen, paused, key, modeBefore;
        int modeAfter;
        Action pendingAction;
        Commands commands;
    } cases[] = {
        {0, 0, 'X', 4, 4, Action::kLarger, {}},
        {0, 0, 'Z', 4, 4, Action::kSmaller, {}},
        {1, 0, 'X', 4, 5, Action::kNone, {"pause movie", "host: layout", "play movie"}},
        {1,
         1,
         'X',
         5,
         5,
         Action::kNone,
         {"pause movie", "host: layout", "status movie position", "seek movie to 4321"}},
        {1, 0, 'Z', 3, 2, Action::kNone, {"pause movie", "host: layout", "play movie"}},
        {1,
         1,
         'Z',
         1,
         1,
         Action::kNone,
         {"pause movie", "host: layout", "status movie position", "seek movie to 4321"}},
    };
    // Windowed, X and Z only ask kLarger and kSmaller and send nothing. In full screen, they move
    // fullScreenSizeMode by one, stopping at 5 and 1, and lay out again between pause movie and
    // either play movie or, when paused, a seek to the position the device reports. Every case
    // sets a debounce of 2.
    for (const Case& c : cases) {
        state.windows.fullScreen = c.fullScreen;
        state.transport.paused = c.paused;
        state.settings.fullScreenSizeMode = c.modeBefore;
        state.requests.shared.action = Action::kNone;
        state.tick.stepHoldTicks = 0;
        port.commands.clear();
        Hold({c.key, 'S'}); // the crop keys wait for X and Z
        Step();
        keys.Release(c.key);
        keys.Release('S');
        const std::string trace =
            std::to_string(c.fullScreen) + std::to_string(c.paused) + char(c.key);
        EXPECT_EQ(state.settings.fullScreenSizeMode, c.modeAfter) << trace;
        EXPECT_EQ(state.requests.shared.action, static_cast<Action>(c.pendingAction)) << trace;
        EXPECT_EQ(state.tick.stepHoldTicks, 2) << trace;
        EXPECT_EQ(port.commands, c.commands) << trace;
        EXPECT_DOUBLE_EQ(state.video.zoomX, 1.0) << trace;
    }
}

TEST_F(KeyboardStepTest, CropAndPanKeysClampAndApplyTheSourceRectangle)
{
    // With S held for 200 Steps, the zooms stop at 0.1 horizontally and -0.75 vertically.
    Hold({'S'});
    for (int i = 0; i < 200; ++i)
        Step();
    keys.Release('S');
    EXPECT_DOUBLE_EQ(state.video.zoomX, 0.1);
    EXPECT_DOUBLE_EQ(state.video.zoomY, -0.75);
    // Each Step sends one rectangle. 0.1 of 640 is 64 wide, at (640 - 64) / 2 = 288. -0.75 of 480
    // is -360 high, at (480 + 360) / 2 = 420.
    EXPECT_EQ(port.commands.size(), 200u);
    EXPECT_EQ(port.commands.back(), "put movie source at 288 420 64 -360"); // sent as it is

    // Ctrl with A grows the vertical zoom only, up to 1.0.
    Hold({key::kControl, 'A'});
    for (int i = 0; i < 200; ++i)
        Step();
    keys.Release(key::kControl);
    keys.Release('A');
    EXPECT_DOUBLE_EQ(state.video.zoomX, 0.1); // Ctrl: vertical only
    EXPECT_DOUBLE_EQ(state.video.zoomY, 1.0);

    // Q puts both zooms back to 1.0.
    Tap('Q');
    Step();
    EXPECT_DOUBLE_EQ(state.video.zoomX, 1.0);
    EXPECT_DOUBLE_EQ(state.video.zoomY, 1.0);

    // Pan moves in source pixels, F and G together count once, and the
    // rectangle keeps the pan inside the picture.
    state.video.zoomX = state.video.zoomY = 0.5;
    Hold({'C', 'V'});
    // Held together for two Steps, C and V leave the pan at -2 and 2.
    Step();
    Step();
    keys.Release('C');
    keys.Release('V');
    EXPECT_EQ(state.video.panX, -2);
    EXPECT_EQ(state.video.panY, 2);
    Hold({'F', 'G', 'B'});
    // One Step with F, G and B goes from -2 and 2 to -1 and 1. At zoom 0.5 the 320 by 240
    // rectangle is centred at 160 and 120, and the pan shifts it to 159 and 121.
    Step();
    EXPECT_EQ(state.video.panX, -1);
    EXPECT_EQ(state.video.panY, 1);
    EXPECT_EQ(port.commands.back(), "put movie source at 159 121 320 240");
}

TEST_F(KeyboardStepTest, AltEnterSwitchesPresentationOncePerPress)
{
    Hold({key::kAlt, key::kEnter});
    Step();
    Step(); // still held: no switch back
    // Host calls leave the state alone, so the test sets fullScreen itself to make the next
    // Alt+Enter leave.
    state.windows.fullScreen = true;
    keys.Release(key::kEnter);
    // Enter pressed again with Alt still held is a new keystroke.
    keys.Press(key::kEnter);
    Step();
    keys.Release(key::kEnter);
    EXPECT_EQ(port.commands, (Commands{"host: enter full screen", "host: leave full screen"}));

    // A press during the debounce switches once it has run out.
    port.commands.clear();
    state.tick.stepHoldTicks = 1;
    keys.Press(key::kEnter);
    // Alt is still down from above, so only the debounce holds this press back.
    Step();
    EXPECT_TRUE(port.commands.empty());
    state.tick.stepHoldTicks = 0;
    Step();
    EXPECT_EQ(port.commands, Commands{"host: leave full screen"});
}

TEST_F(KeyboardStepTest, EscapeLeavesFullScreenOncePerPressAndNothingWindowed)
{
    Tap(key::kEscape);
    Step(); // windowed: nothing, and the press is not kept for later
    state.windows.fullScreen = true;
    // Now in full screen, yet the windowed tap left nothing to act on.
    Step();
    EXPECT_TRUE(port.commands.empty());
    Hold({key::kEscape});
    Step();
    Step(); // still held: once
    EXPECT_EQ(port.commands, Commands{"host: leave full screen"});
}
} // namespace
