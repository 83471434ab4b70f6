// The action step, the search step and the A-B loop against a recording
// device: which commands each sends and what each leaves in the state.
#include "playback/ab_repeat.h"
#include "playback/action_step.h"
#include "playback/search_step.h"
#include "player_codes.h"
#include "support/list_entries.h"
#include "support/recording_device.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Commands = std::vector<std::string>;

// The device reads 10000 in milliseconds, and the clip is 60000 ms or 1500 frames long. Search
// seeks are measured from that 10000, and a size step that resumes paused seeks back to it.
struct StepFixture : RecordingDevice<> {
    void SetUp() override
    {
        port.replies["status movie time format"] = "milliseconds";
        port.replies["status movie position"] = "10000";
        state.media.lengthMs = 60000;
        state.media.lengthFrames = 1500;
    }
    // Runs the action step windowed unless a test asks for full screen, with the quiet host noting
    // its layout calls among the port's commands.
    void Act(Presentation p = Presentation::kWindowed) { ActionStep(state, device, host, p); }
};

// --- action step --------------------------------------------------------------

struct ActionCase {
    // One row of the action table: the action and pause flag going in, then the exact commands
    // sent and the search level and pause flag left behind.
    Action action;
    int paused;
    Commands commands;
    int searchLevelAfter;
    int pausedAfter;
};

struct ActionCodes : StepFixture, ::testing::WithParamInterface<ActionCase> {};

// Search level 4, position 1234 and size step 2 are set before every row. The table then shows
// which actions reset the level (play, pause), which leave it (close), which set a fresh search
// level (rewind -2, fast forward 2), and that a resuming size step ignores the kept position.
TEST_P(ActionCodes, SendAndSet)
{
    const ActionCase& c = GetParam();
    state.requests.shared.action = c.action;
    state.transport.paused = c.paused;
    state.transport.searchLevel = 4;
    state.transport.position = 1234;
    state.settings.videoSizeIndex = 2;
    Act();
    EXPECT_EQ(port.commands, c.commands);
    EXPECT_EQ(state.transport.searchLevel, c.searchLevelAfter);
    EXPECT_EQ(state.transport.paused, c.pausedAfter);
    // Every action is used up in one step, whichever it was.
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
}

// A paused size step reads where the device stands and seeks there, so the picture stays paused on
// the same frame. A playing one just plays again after the layout.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionCodes,
    ::testing::Values(
        ActionCase{Action::kPlay, 1, {"play movie"}, 0, 0},
        ActionCase{Action::kPause, 0, {"pause movie"}, 0, 1},
        ActionCase{Action::kClose, 0, {"close movie"}, 4, 0},
        ActionCase{Action::kRewind, 0, {}, -2, 0}, ActionCase{Action::kFastForward, 0, {}, 2, 0},
        ActionCase{Action::kEndButtonSearch, 0, {"play movie"}, 0, 0},
        ActionCase{Action::kEndButtonSearch, 1, {}, 0, 1},
        // A size step pauses, lays out again and resumes where it was: paused,
        // where the device stands (10000), not at the kept 1234.
        ActionCase{Action::kSmaller, 0, {"pause movie", "host: layout", "play movie"}, 4, 0},
        ActionCase{Action::kLarger,
                   1,
                   {"pause movie", "host: layout", "status movie position", "seek movie to 10000"},
                   4,
                   1}));

// Each size step is clamped: smaller never goes below -1 and larger never above 6, so from 6 it
// stays at 6. The lamp is put out and a layout still runs second, even when the step did not move.
TEST_F(StepFixture, SizeStepsStopAtTheirEndsAndPutTheLampOut)
{
    const struct {
        Action action;
        int lamp, from, to;
    } cases[] = {{Action::kSmaller, lamp::kSmaller, 2, 1},
                 {Action::kSmaller, lamp::kSmaller, -1, -1},
                 {Action::kLarger, lamp::kLarger, 5, 6},
                 {Action::kLarger, lamp::kLarger, 6, 6}};
    for (const auto& c : cases) {
        port.commands.clear();
        state.settings.videoSizeIndex = c.from;
        state.requests.shared.action = c.action;
        state.bar.buttonLitTicks[c.lamp] = 3;
        Act();
        EXPECT_EQ(state.settings.videoSizeIndex, c.to) << c.lamp << " from " << c.from;
        EXPECT_EQ(state.bar.buttonLitTicks[c.lamp], 0);
        // The first command is the pause that comes before the layout.
        EXPECT_EQ(port.commands.at(1), "host: layout");
    }
}

// The mode queries answer "playing" and then "stopped". Only the second step turns the end into a
// NEXT, and it sends nothing after its query, so the NEXT runs on a later tick.
TEST_F(StepFixture, EndOfMediaMovesOnOnlyWhenTheDeviceHasStopped)
{
    state.requests.shared.action = Action::kEndOfMedia;
    port.queued["status movie mode"] = {"playing", "stopped"};
    Act();
    EXPECT_EQ(state.requests.shared.action, Action::kEndOfMedia); // asked again next tick
    Act();
    EXPECT_EQ(state.requests.shared.action, Action::kNext);
    EXPECT_EQ(port.commands.back(), "status movie mode");
}

TEST_F(StepFixture, FullScreenTakesAnyActionAsARightButtonStep)
{
    // The right-button BACK wins over a pending NEXT in full screen; the
    // windowed step runs the action it was given.
    FillList(state, 0); // an empty list: a step only closes
    // Both presentations start from the same state. Only full screen also clears the remembered
    // nav button.
    for (auto p : {Presentation::kFullScreen, Presentation::kWindowed}) {
        state.requests.shared.action = Action::kNext;
        state.transport.lastNavButton = NavButton::kBackRight;
        state.list.backRepeatTimer = 0;
        state.transport.mediaClosed = false;
        Act(p);
        EXPECT_EQ(state.requests.shared.action, Action::kNone);
        if (p == Presentation::kFullScreen) {
            EXPECT_EQ(state.transport.lastNavButton, NavButton::kNone);
        }
    }
    // With entries, the back step's restart shows which step ran.
    list.Insert(0, "/nowhere/a.mpg");
    FillList(state, 1);
    state.transport.mediaClosed = false;
    port.commands.clear();
    // FAST FORWARD would have set search level 2; in full screen the right-button back step runs
    // instead and restarts the entry from 0.
    state.requests.shared.action = Action::kFastForward;
    state.transport.lastNavButton = NavButton::kBackRight;
    Act(Presentation::kFullScreen);
    EXPECT_EQ(port.commands, (Commands{"seek movie to 0", "play movie"}));
    EXPECT_EQ(state.transport.searchLevel, 0); // not a search start: the step took it
}

// The bar's close request runs after the action in the same step, and the flag is cleared and the
// media marked closed.
TEST_F(StepFixture, CloseRequestClosesAfterTheAction)
{
    state.requests.shared.action = Action::kPause;
    state.requests.bar.close = true;
    Act();
    EXPECT_EQ(port.commands, (Commands{"pause movie", "close movie"}));
    EXPECT_EQ(state.requests.bar.close, 0);
    EXPECT_EQ(state.transport.mediaClosed, 1);
}

// --- search step --------------------------------------------------------------

// The device reads 10000 in either format; the seek shows the move.
std::string SeekOf(const Commands& commands)
{
    for (const std::string& c : commands)
        if (c.rfind("seek movie to ", 0) == 0)
            return c.substr(14);
    return "none";
}

// One row of the search table. Lamps 6 and 7 stand for REW and FF held, searchButton 1 is the
// right button, knobMode 1 the jog dial and 2 the shuttle ring, and keyFlags 8 a held key.
struct SearchCase {
    const char* what;
    int paused;
    int level;
    int wheelPlaying = 0, wheelPaused = 0;
    int lamp = -1; // lamp 6 or 7 lit: a held search button
    int searchButton = 0;
    int knobMode = 0;
    int keyFlags = 0;
    const char* seek; // the position sent, or "none"
    int levelAfter;
    bool framesFormat = false; // the seek went through the frame format
};

struct SearchMoves : StepFixture, ::testing::WithParamInterface<SearchCase> {};

// previousKeyFlags equals keyFlags, so no key is seen released and the search goes on.
TEST_P(SearchMoves, MoveByTheRules)
{
    const SearchCase& c = GetParam();
    state.transport.paused = c.paused;
    state.transport.searchLevel = c.level;
    state.settings.wheelModePlaying = c.wheelPlaying;
    state.settings.wheelModePaused = c.wheelPaused;
    if (c.lamp >= 0)
        state.bar.buttonLitTicks[c.lamp] = 1;
    state.transport.searchButton = static_cast<SearchButton>(c.searchButton);
    state.bar.knobMode = static_cast<KnobMode>(c.knobMode);
    state.transport.keyFlags = c.keyFlags;
    state.transport.previousKeyFlags = c.keyFlags;
    SearchStep(state, device, Presentation::kWindowed);
    EXPECT_EQ(SeekOf(port.commands), c.seek) << c.what;
    EXPECT_EQ(state.transport.searchLevel, c.levelAfter) << c.what;
    bool frames = false;
    for (const std::string& cmd : port.commands)
        frames |= cmd == "set movie time format frames";
    EXPECT_EQ(frames, c.framesFormat) << c.what;
    // The frame-step counter is never left set by a seek.
    EXPECT_EQ(state.transport.frameStep, 0);
    // A seek leaves the device seeked; nothing here resumes play.
    for (const std::string& cmd : port.commands)
        EXPECT_NE(cmd, "play movie") << c.what;
}

// Worked numbers from 10000 while playing: level 2 goes to 13000, level 9 to 30000, and level -9
// clamps at 0 instead of -10000. A held button turns level 5 into ±1. Paused, the left and right
// buttons swap their step sizes: left moves by 34 ms forward or 33 ms back, right by 2000 ms.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchMoves,
    ::testing::Values(
        SearchCase{"level 2 playing: 3 s on", 0, 2, 0, 0, -1, 0, 0, 0, "13000", 2},
        SearchCase{"level -2 playing: 2 s back", 0, -2, 0, 0, -1, 0, 0, 0, "8000", -2},
        SearchCase{"level 9 playing: 20 s on", 0, 9, 0, 0, -1, 0, 0, 0, "30000", 9},
        SearchCase{"level -9 playing: 20 s back, not below 0", 0, -9, 0, 0, -1, 0, 0, 0, "0", -9},
        SearchCase{"level 3, wheel mode 2: 30 ms units", 0, 3, 1, 0, -1, 0, 0, 0, "10150", 3},
        SearchCase{"shuttle ring: 1000 ms units", 0, 3, 1, 0, -1, 0, 2, 0, "15000", 3},
        SearchCase{"left FF held: 2000 ms", 0, 5, 0, 0, 7, 0, 0, 0, "12000", 1},
        SearchCase{"left REW held: 2000 ms back", 0, 5, 0, 0, 6, 0, 0, 0, "8000", -1},
        SearchCase{"right FF held: 34 ms", 0, 5, 0, 0, 7, 1, 0, 0, "10034", 1},
        SearchCase{"paused left FF held: 34 ms", 1, 2, 0, 0, 7, 0, 0, 0, "10034", 1},
        SearchCase{"paused left REW held: 33 ms back", 1, 2, 0, 0, 6, 0, 0, 0, "9967", -1},
        SearchCase{"paused right FF held: 2000 ms", 1, 2, 0, 0, 7, 1, 0, 0, "12000", 1},
        SearchCase{"paused wheel mode 1: one frame on", 1, 4, 0, 0, -1, 0, 0, 0, "10001", 0, true},
        SearchCase{"paused wheel mode 1: one frame back", 1, -4, 0, 0, -1, 0, 0, 0, "9999", 0,
                   true},
        SearchCase{"paused wheel mode 2: 30 ms units", 1, 3, 0, 1, -1, 0, 0, 0, "10150", 3},
        SearchCase{"paused jog dial: a frame", 1, 2, 0, 1, -1, 0, 1, 0, "10001", 0, true},
        SearchCase{"paused shuttle ring: 30 ms units", 1, -2, 0, 0, -1, 0, 2, 0, "9940", -2},
        SearchCase{"paused key held: 1000 ms units", 1, 2, 0, 0, -1, 0, 0, 8, "13000", 2}));

// A flag in previousKeyFlags with none in keyFlags is a key let go.
TEST_F(StepFixture, ReleasedSearchKeyEndsTheSearch)
{
    // Playing: play resumes after the last seek.
    state.transport.searchLevel = 3;
    state.transport.previousKeyFlags = 8;
    SearchStep(state, device, Presentation::kWindowed);
    EXPECT_EQ(port.commands.back(), "play movie");
    EXPECT_EQ(state.transport.searchLevel, 0);
    EXPECT_EQ(state.transport.previousKeyFlags, 0);

    // Paused: the search ends and the device stays paused.
    port.commands.clear();
    state.transport.paused = true;
    state.settings.wheelModePaused = 1;
    state.transport.searchLevel = 3;
    state.transport.previousKeyFlags = 1;
    // Paused in full screen, the released key still makes one last seek in the wheel mode's units
    // before the level is zeroed.
    SearchStep(state, device, Presentation::kFullScreen);
    EXPECT_EQ(SeekOf(port.commands), "10150"); // the key is up: the wheel mode's 30 ms units
    EXPECT_NE(port.commands.back(), "play movie");
    EXPECT_EQ(state.transport.searchLevel, 0);
}

// A backward search by level that reaches the start ends there, as the
// release of REW does, instead of seeking to 0 on every tick; forward, or
// short of the start, or with REW held, it goes on.
TEST_F(StepFixture, ABackwardSearchEndsAtTheStart)
{
    const struct {
        const char* what;
        int paused, level, wheelPaused, lamp;
        const char* position; // what the device reads after the seek
        int levelAfter;
        bool plays, held;
    } cases[] = {
        {"playing, the wheel down to 0: plays from the start", 0, -3, 0, -1, "0", 0, true, true},
        {"paused, 30 ms units down to 0: stays paused there", 1, -3, 1, -1, "0", 0, false, false},
        {"playing, short of the start: goes on", 0, -3, 0, -1, "4000", -3, false, false},
        {"playing forward from 0: goes on", 0, 3, 0, -1, "0", 3, false, false},
        {"REW held at 0: until it is let go", 0, -1, 0, lamp::kRewind, "0", -1, false, false},
    };
    for (const auto& c : cases) {
        port.commands.clear();
        // Each case starts from a fresh state and its own position reply, so a level zeroed by one
        // case does not leak into the next.
        state = PlayerState();
        port.replies["status movie position"] = c.position;
        state.transport.paused = c.paused;
        state.transport.searchLevel = c.level;
        state.settings.wheelModePaused = c.wheelPaused;
        if (c.lamp >= 0)
            state.bar.buttonLitTicks[c.lamp] = 1;
        SearchStep(state, device, Presentation::kWindowed);
        EXPECT_EQ(state.transport.searchLevel, c.levelAfter) << c.what;
        EXPECT_EQ(!port.commands.empty() && port.commands.back() == "play movie", c.plays)
            << c.what;
        // Only the playing case that reaches the start and plays sets the hold counter.
        EXPECT_EQ(state.tick.stepHoldTicks != 0, c.held) << c.what;
        EXPECT_EQ(state.transport.paused, c.paused != 0) << c.what;
    }
}

// In full screen the lit FF lamp, the right button and the dial are all ignored. Only the paused
// wheel mode decides the step: level 2 becomes 90 ms.
TEST_F(StepFixture, FullScreenIgnoresTheSearchButtonsAndKnobs)
{
    state.transport.searchLevel = 2;
    state.bar.buttonLitTicks[7] = 1;
    state.transport.searchButton = SearchButton::kRight;
    state.transport.paused = true;
    state.bar.knobMode = KnobMode::kDial;
    state.settings.wheelModePaused = 1;
    SearchStep(state, device, Presentation::kFullScreen);
    EXPECT_EQ(SeekOf(port.commands), "10090"); // level 2 in 30 ms units
    EXPECT_EQ(state.transport.searchLevel, 2);
}

// The search step is split in two: BeginSearchStep reads the button state, the action step runs in
// between, and FinishSearchStep uses the plan without sending a seek once the action ended the
// search.
TEST_F(StepFixture, ActionStepBetweenTheHalvesCanEndTheSearch)
{
    // The release of a held FF button: the lamp still counts, the action
    // step plays, and the seek half must not leave the device seeked.
    state.transport.searchLevel = 1;
    state.bar.buttonLitTicks[lamp::kFastForward] = 1;
    state.requests.shared.action = Action::kEndButtonSearch;
    const SearchPlan plan = BeginSearchStep(state, Presentation::kWindowed);
    EXPECT_TRUE(plan.buttonSearch);
    Act();
    FinishSearchStep(state, device, plan);
    EXPECT_EQ(port.commands, Commands{"play movie"});
    // The end of a button search leaves a two-tick hold.
    EXPECT_EQ(state.tick.stepHoldTicks, 2);
}

// With no media open and the marquee idle (titleStepTicks 5), the first turn only shows the
// selection. Each later turn asks for NEXT or PREVIOUS by the level's sign and zeroes the level.
TEST_F(StepFixture, WithNoFileOpenTheLevelBrowsesTheList)
{
    state.transport.mediaClosed = true;
    FillList(state, 3);
    state.bar.titleStepTicks = 5;
    state.transport.searchLevel = 1;
    SearchStep(state, device, Presentation::kWindowed);
    EXPECT_EQ(state.list.selectionPending, 1); // the first turn shows the selection
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
    for (int level : {2, -1}) {
        state.transport.searchLevel = level;
        SearchStep(state, device, Presentation::kWindowed);
        EXPECT_EQ(state.requests.shared.action, level > 0 ? Action::kNext : Action::kPrevious);
        EXPECT_EQ(state.transport.searchLevel, 0);
    }
    // Not while the marquee moves, never in full screen, never on an empty list.
    state.requests.shared.action = Action::kNone;
    state.bar.titleStepTicks = 4;
    state.transport.searchLevel = 1;
    SearchStep(state, device, Presentation::kWindowed);
    state.bar.titleStepTicks = 5;
    state.transport.searchLevel = 1;
    SearchStep(state, device, Presentation::kFullScreen);
    FillList(state, 0);
    state.transport.searchLevel = 1;
    SearchStep(state, device, Presentation::kWindowed);
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
    EXPECT_EQ(state.transport.searchLevel, 0);
    EXPECT_TRUE(port.commands.empty());
}

// --- A-B loop -------------------------------------------------------------------

TEST_F(StepFixture, AbCapturesInMillisecondsAndFrames)
{
    // The player works in frames, so each capture switches to milliseconds, reads the point,
    // switches back and reads it again. That is why the queued positions come in pairs: 1000 ms
    // then 25 frames, and 2000 ms then 50 frames.
    state.transport.timeFormatMs =
        TimeFormat::kFrames; // working in frames: captures switch to ms and back
    port.replies["status movie time format"] = "frames";
    port.queued["status movie position"] = {"1000", "25", "2000", "50"};
    state.media.lengthMs = 3000;
    state.media.lengthFrames = 75;
    state.transport.abRepeatState = AbRepeat::kTakeA;
    AbRepeatStep(state, device, 25);
    EXPECT_EQ(state.transport.abRepeatState, AbRepeat::kHoldsA);
    EXPECT_EQ(state.transport.abPointAMs, 1000);
    EXPECT_EQ(state.transport.abPointAFrames, 25);
    // The step stores the frame reading as the current position.
    EXPECT_EQ(state.transport.position, 25);
    EXPECT_EQ(port.commands.at(1), "set movie time format milliseconds");

    // While A is held and B is not yet asked for, a step sends nothing.
    AbRepeatStep(state, device, 30); // A set: nothing
    state.transport.abRepeatState = AbRepeat::kTakeB;
    AbRepeatStep(state, device, 50);
    EXPECT_EQ(state.transport.abRepeatState, AbRepeat::kLooping);
    EXPECT_EQ(state.transport.abPointBMs, 2000);
    EXPECT_EQ(state.transport.abPointBFrames, 50);
}

// Points A and B lie at 1000 and 2000 ms, or 25 and 50 frames. Reaching B or standing at A sends
// the device back to one unit past A (1001 ms or frame 26).
TEST_F(StepFixture, AbLoopSeeksBackToJustAfterA)
{
    state.transport.abRepeatState = AbRepeat::kLooping;
    state.transport.abPointAMs = 1000;
    state.transport.abPointBMs = 2000;
    state.transport.abPointAFrames = 25;
    state.transport.abPointBFrames = 50;
    const struct {
        int timeFormatMs, paused, searchLevel, position;
        Commands commands;
    } cases[] = {
        {1, 0, 0, 1500, {}},
        {1, 0, 0, 2000, {"pause movie", "seek movie to 1001", "play movie"}},
        {1, 0, 0, 1000, {"pause movie", "seek movie to 1001", "play movie"}},
        {1, 1, 0, 2500, {"pause movie", "seek movie to 1001"}},
        {1, 0, 3, 2500, {"pause movie", "seek movie to 1001"}},
        {0, 0, 0, 40, {}},
        {0, 0, 0, 50, {"pause movie", "seek movie to 26", "play movie"}},
    };
    for (const auto& c : cases) {
        port.commands.clear();
        state.transport.timeFormatMs = static_cast<TimeFormat>(c.timeFormatMs);
        state.transport.paused = c.paused;
        state.transport.searchLevel = c.searchLevel;
        AbRepeatStep(state, device, c.position);
        EXPECT_EQ(port.commands, c.commands) << c.position;
    }
    // B before A: no position lies between, so every tick returns to A.
    state.transport.timeFormatMs = TimeFormat::kMilliseconds;
    state.transport.paused = false;
    state.transport.searchLevel = 0;
    state.transport.abPointBMs = 500;
    for (int p : {0, 700, 1500}) {
        port.commands.clear();
        AbRepeatStep(state, device, p);
        EXPECT_EQ(port.commands.at(1), "seek movie to 1001") << p;
    }
}

} // namespace
