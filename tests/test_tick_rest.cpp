#include "app/main_window.h"
#include "app/tick_rest.h"
#include "skin/title_marquee.h"
#include "support/player_home.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The state the tick finds once the start-up ran with nothing to open.
PlayerState Settled()
{
    PlayerState s;
    s.tick.firstTickDone = true;
    return s;
}

TEST(NothingCanMove, OnlyASettledStateLetsTheTickRest)
{
    ASSERT_TRUE(NothingCanMove(Settled()));
    const struct {
        const char* what;
        std::function<void(PlayerState&)> change;
    } cases[] = {
        {"start-up not run", [](PlayerState& s) { s.tick.firstTickDone = false; }},
        {"an open under way", [](PlayerState& s) { s.tick.loadBusy = true; }},
        {"a quit asked for", [](PlayerState& s) { s.requests.shared.quit = true; }},
        {"a background to load", [](PlayerState& s) { s.requests.shared.reloadBackground = true; }},
        {"a toggle asked for", [](PlayerState& s) { s.requests.shared.toggle = true; }},
        {"a search step asked for", [](PlayerState& s) { s.requests.shared.searchStep = 1; }},
        {"a media-controls press",
         [](PlayerState& s) { s.requests.remote.commands.push_back(RemoteCommand::kPlay); }},
        {"a media-controls volume", [](PlayerState& s) { s.requests.remote.volumeLevel = 0; }},
        {"a media-controls open", [](PlayerState& s) { s.requests.remote.openPath = "/a.mpg"; }},
        {"an action pending", [](PlayerState& s) { s.requests.shared.action = Action::kNext; }},
        {"an editor request", [](PlayerState& s) { s.requests.editor.play = 0; }},
        {"a list of nothing to tell", [](PlayerState& s) { s.list.emptyList = EmptyList(); }},
        {"a list of nothing told", [](PlayerState& s) { s.bar.emptyListShown = true; }},
        {"a button held", [](PlayerState& s) { s.bar.mouseButtonHeld = true; }},
        {"the knob dragged", [](PlayerState& s) { s.bar.seekDrag = KnobDrag::kFollowing; }},
        {"a pad key pressed", [](PlayerState& s) { s.bar.padKey = 3; }},
        {"a lamp lit", [](PlayerState& s) { s.bar.buttonLitTicks[3] = 1; }},
        {"BACK's repeat time", [](PlayerState& s) { s.list.backRepeatTimer = 30; }},
        {"a skip counting down", [](PlayerState& s) { s.transport.skipCountdownMs = 2000; }},
        {"a typed number shown", [](PlayerState& s) { s.points.typedNumberTimer = 40; }},
        {"keys held back", [](PlayerState& s) { s.tick.stepHoldTicks = 3; }},
        {"a search", [](PlayerState& s) { s.transport.searchLevel = -2; }},
        {"full screen", [](PlayerState& s) { s.windows.fullScreen = true; }},
        {"an A-B point to take",
         [](PlayerState& s) { s.transport.abRepeatState = AbRepeat::kTakeB; }},
        {"an A-B loop", [](PlayerState& s) { s.transport.abRepeatState = AbRepeat::kLooping; }},
    };
    for (const auto& c : cases) {
        PlayerState s = Settled();
        c.change(s);
        EXPECT_FALSE(NothingCanMove(s)) << c.what;
    }
    // Counts that have run out are still.
    PlayerState s = Settled();
    s.bar.buttonLitTicks[3] = -500;
    s.points.indexBackTimer = -1;
    s.points.typedNumberTimer = 1;
    s.bar.padKeyTicks = PadPress::kReleased;       // a right release away from the pad
    s.transport.abRepeatState = AbRepeat::kHoldsA; // A waits for a press of B
    EXPECT_TRUE(NothingCanMove(s));
}

// Each field of the hand-off, set alone to something asked: Requests::Any
// sees it and the tick does not rest. The fields come from the groups' own
// lists (Fields), which the build keeps complete, so a new request is in
// this table by itself.
void Ask(bool& v) { v = true; }
void Ask(int& v) { v = 1; }
void Ask(Action& v) { v = Action::kNext; }
void Ask(TrackRequest& v) { v = TrackRequest::kAudio; }
void Ask(std::vector<RemoteCommand>& v) { v.push_back(RemoteCommand::kPlay); }
template <class T>
void Ask(std::optional<T>& v)
{
    v.emplace();
}

template <class T>
T& Writable(const T& v)
{
    return const_cast<T&>(v);
}

template <class Tuple>
constexpr std::size_t kFieldCount = std::tuple_size_v<std::decay_t<Tuple>>;

template <std::size_t G, std::size_t F>
void AskOneField(int& asked)
{
    PlayerState s = Settled();
    auto& group = Writable(std::get<G>(s.requests.Fields()));
    Ask(Writable(std::get<F>(group.Fields())));
    EXPECT_TRUE(s.requests.Any()) << "group " << G << ", field " << F;
    EXPECT_FALSE(NothingCanMove(s)) << "group " << G << ", field " << F;
    ++asked;
}

template <std::size_t G, std::size_t... F>
void AskEachFieldOf(int& asked, std::index_sequence<F...>)
{
    (AskOneField<G, F>(asked), ...);
}

template <std::size_t... G>
int AskEachField(std::index_sequence<G...>)
{
    int asked = 0;
    (AskEachFieldOf<G>(asked,
                       std::make_index_sequence<
                           kFieldCount<decltype(std::get<G>(Requests().Fields()).Fields())>>()),
     ...);
    return asked;
}

TEST(NothingCanMove, EveryRequestKeepsTheTickAwake)
{
    EXPECT_FALSE(Requests().Any());
    const int asked =
        AskEachField(std::make_index_sequence<kFieldCount<decltype(Requests().Fields())>>());
    // Every group's fields were asked, one by one.
    EXPECT_EQ(asked, 5 + 9 + 13 + 3 + 3 + 4 + 3 + 8);
}

struct TickRestTest : PlayerHome {
    std::unique_ptr<MainWindow> window;

    void TearDown() override
    {
        window.reset();
        PlayerHome::TearDown();
    }
    void Start(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), "quenby");
        window = std::make_unique<MainWindow>(state, port, keys, waveOut, arguments);
        window->InitDialog();
        window->show();
        // What the window system says about the new window comes first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        window->Tick().OnTimer(); // the start-up
    }
    // Ticks until the tick takes `pace`; how many it took, or -1 after
    // `most`.
    int TicksToPace(TickPace pace, int most)
    {
        for (int n = 1; n <= most; ++n) {
            window->Tick().OnTimer();
            if (window->Tick().Pace() == pace)
                return n;
        }
        return -1;
    }
    int TicksToRest(int most = 400) { return TicksToPace(TickPace::kRest, most); }
    // The marquee's steps over `ticks` ticks.
    int MarqueeSteps(int ticks)
    {
        int steps = 0;
        for (int n = 0; n < ticks; ++n) {
            window->Tick().OnTimer();
            steps += state.bar.titleStepped ? 1 : 0;
        }
        return steps;
    }
    void StartOnAClip()
    {
        const std::string clip = HomeFile("clip.mpg");
        std::ofstream(clip) << "media";
        port.replies["status movie length"] = "300000";
        Start({clip});
        ASSERT_FALSE(state.transport.mediaClosed);
    }
    int Interval() const { return window->Tick().Timer()->interval(); }
};

TEST_F(TickRestTest, AnIdleBarRestsAndWhatTheUserDoesWakesIt)
{
    Start();
    EXPECT_EQ(Interval(), PlayerTick::kIntervalMs);
    // The start-up's own tick was quiet too.
    EXPECT_GE(TicksToRest(), TickRest::kQuietTicks - 1);
    EXPECT_EQ(Interval(), TickRest::kRestIntervalMs);

    const std::function<void()> inputs[] = {
        [&] { QTest::keyPress(window.get(), Qt::Key_A); },
        [&] { QTest::mouseMove(window.get(), QPoint(200, 40)); },
        [&] { QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(380, 10)); },
        [&] { window->Tick().Wake(); }, // the media controls, a quit signal
    };
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        inputs[i]();
        EXPECT_FALSE(window->Tick().Resting()) << i;
        EXPECT_EQ(Interval(), PlayerTick::kIntervalMs) << i;
        ASSERT_GE(TicksToRest(), TickRest::kQuietTicks) << i;
    }
    // The program's own events do not: a repaint, a timer.
    window->repaint();
    QTest::qWait(40);
    EXPECT_TRUE(window->Tick().Resting());
}

TEST_F(TickRestTest, ARestingBeatRunsTheMainTickAndWakesForWhatItFinds)
{
    Start();
    ASSERT_GT(TicksToRest(), 0);
    // Left without a wake: the next beat takes it all the same.
    state.requests.remote.volumeLevel = 10;
    window->Tick().OnTimer();
    EXPECT_EQ(state.bar.volumeLevel, 10);
    EXPECT_FALSE(window->Tick().Resting());
}

// A resting beat stands for the intervals it rests: with the pad shown the
// marquee waits five compositions, which at rest would be 2.5 s.
TEST_F(TickRestTest, ARestingBeatCountsTheIntervalsItStandsFor)
{
    state.settings.indexPadShown = true;
    Start();
    ASSERT_GT(TicksToRest(), 0);
    state.bar.titleStepTicks = 0;
    window->Tick().OnTimer();
    EXPECT_GT(state.bar.titleStepTicks, kMarqueeStepTicks);
}

TEST_F(TickRestTest, AMovingBarAHeldKeyOrAnOpenFileKeepsTheTickBeating)
{
    Start();
    // The badge let go away from its place falls off the bar: every tick of
    // the fall shows.
    state.bar.badgeFall = 1;
    int ticks = 0;
    while (!state.settings.badgeGone && ticks < 400) {
        window->Tick().OnTimer();
        EXPECT_FALSE(window->Tick().Resting()) << ticks;
        ++ticks;
    }
    ASSERT_TRUE(state.settings.badgeGone);
    EXPECT_GT(TicksToRest(), 0);

    keys.Press(key::kShift);
    window->Tick().Wake();
    EXPECT_EQ(TicksToRest(100), -1);
    keys.Release(key::kShift);
    EXPECT_GT(TicksToRest(), 0);

    window.reset();
    state = PlayerState{};
    StartOnAClip();
    EXPECT_EQ(TicksToRest(200), -1);
}

TEST_F(TickRestTest, PlayingOrPausedTheTickStridesAndTheTitleKeepsItsPace)
{
    StartOnAClip();
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        if (paused) {
            state.requests.shared.toggle = true;
            window->Tick().Wake();
            window->Tick().OnTimer();
            ASSERT_TRUE(state.transport.paused);
        }
        ASSERT_GT(TicksToPace(TickPace::kStride, 200), 0);
        EXPECT_EQ(Interval(), PlayerTick::kIntervalMs * TickRest::kStrideTicks);
        // A beat stands for five ticks: the title steps at every beat, as
        // it does every fifth tick at the full pace.
        EXPECT_EQ(MarqueeSteps(8), 8);
        QTest::keyClick(window.get(), Qt::Key_A);
        EXPECT_EQ(window->Tick().Pace(), TickPace::kFull);
        EXPECT_EQ(Interval(), PlayerTick::kIntervalMs);
        MarqueeSteps(5); // in step with the fifth tick again
        EXPECT_EQ(MarqueeSteps(15), 3);
        // What moves at every composition keeps the full pace while it
        // moves.
        const struct {
            const char* what;
            std::function<void()> start;
            std::function<void()> end;
            bool movesWhilePaused;
        } motions[] = {
            {"the ring lamp fading",
             [&] {
                 state.bar.ringFade = 255;
                 state.bar.ringLampShown = true;
             },
             [] {}, true},
            {"the knob glowing",
             [&] {
                 state.settings.titleInTopStrip = true;
                 state.bar.knobHover = true;
             },
             [&] { state.bar.knobHover = false; }, true},
            {"the counter on the LCD",
             [&] { state.settings.timeDisplayMode = time_display::kCounter; },
             [&] { state.settings.timeDisplayMode = time_display::kElapsed; }, false},
        };
        for (const auto& motion : motions) {
            SCOPED_TRACE(motion.what);
            motion.start();
            window->Tick().Wake();
            const bool moves = !paused || motion.movesWhilePaused;
            EXPECT_EQ(TicksToPace(TickPace::kStride, TickRest::kQuietTicks + 5),
                      moves ? -1 : TickRest::kQuietTicks);
            motion.end();
            EXPECT_GT(TicksToPace(TickPace::kStride, 200), 0);
        }
    }
}

} // namespace
