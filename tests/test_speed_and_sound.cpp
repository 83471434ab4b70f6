// Speed with the pitch kept, the subtitle and sound delays, the sound's
// device and loudness: the steps' arithmetic, then the real engine on a
// 20 s clip with a subtitle line every two seconds.
#include "playback/speed_step.h"
#include "support/real_device.h"
#include "support/recording_port.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(Speed, StepsCycleRatesAndLabels)
{
    struct Step {
        int from, direction, to;
    } steps[] = {{100, 1, 125}, {100, -1, 75}, {50, -1, 50},
                 {200, 1, 200}, {190, 1, 200}, {60, -1, 50}};
    for (const Step& s : steps)
        EXPECT_EQ(SteppedSpeed(s.from, s.direction), s.to) << s.from << " " << s.direction;

    std::vector<int> cycle{100};
    for (int i = 0; i < 5; ++i)
        cycle.push_back(CycledSpeed(cycle.back()));
    EXPECT_EQ(cycle, (std::vector<int>{100, 125, 150, 200, 75, 100}));
    EXPECT_EQ(CycledSpeed(175), 100); // a speed off the cycle goes back to normal

    struct Rate {
        double rate;
        int percent;
    } rates[] = {{1.0, 100},
                 {1.5, 150},
                 {0.1, 50},
                 {8.0, 200},
                 {-1.0, 50},
                 {1.234, 123},
                 {std::numeric_limits<double>::quiet_NaN(), -1},
                 {std::numeric_limits<double>::infinity(), 200}};
    for (const Rate& r : rates)
        EXPECT_EQ(SpeedForRate(r.rate), r.percent) << r.rate;

    EXPECT_EQ(SpeedLabel(125), "×1.25");
    EXPECT_EQ(SpeedLabel(50), "×0.50");
    EXPECT_EQ(DelayLabel(TrackKind::kSubtitle, 300), "字 +0.3s");
    EXPECT_EQ(DelayLabel(TrackKind::kAudio, -1200), "音 -1.2s");
    EXPECT_EQ(DelayLabel(TrackKind::kAudio, 0), "音 +0.0s");
}

// Records the speed and delays sent; a line step moves the words 1.5 s.
struct SpeedPort : RecordingPort {
    std::vector<int> speeds;
    std::vector<std::pair<int, int>> delays;
    int lineSteps = 0;
    void SetSpeed(int percent) override { speeds.push_back(percent); }
    void SetDelays(int subtitleMs, int audioMs) override
    {
        delays.emplace_back(subtitleMs, audioMs);
    }
    int StepSubtitles(int lines) override
    {
        lineSteps += lines;
        return lines * 1500;
    }
};

// What was asked, taken at the next main tick: the speed whether or not a
// file is open, the delays only with one; a delay shows its label.
TEST(Speed, RequestsAreTakenOnceWithTheirLabels)
{
    struct Asked {
        int speedStep = 0;
        bool speedReset = false, speedCycle = false;
        std::optional<int> rate;
        int subtitleDelayStep = 0, audioDelayStep = 0, subtitleLineStep = 0;
    };
    struct Case {
        const char* what;
        int speedBefore;
        bool closed;
        Asked asked;
        int speed;
        int subtitleMs, audioMs;
        std::string label; // empty: none
    } cases[] = {
        {"a step faster", 100, false, {+1, false, false, {}, 0, 0, 0}, 125, 0, 0, ""},
        {"two steps slower at the bottom",
         50,
         false,
         {-2, false, false, {}, 0, 0, 0},
         50,
         0,
         0,
         ""},
        {"reset", 175, true, {0, true, false, {}, 0, 0, 0}, 100, 0, 0, ""},
        {"the right button on PLAY", 150, true, {0, false, true, {}, 0, 0, 0}, 200, 0, 0, ""},
        {"the media controls' rate", 100, false, {0, false, false, 80, 0, 0, 0}, 80, 0, 0, ""},
        {"the words later", 100, false, {0, false, false, {}, +3, 0, 0}, 100, 300, 0, "字 +0.3s"},
        {"the sound earlier",
         100,
         false,
         {0, false, false, {}, 0, -2, 0},
         100,
         0,
         -200,
         "音 -0.2s"},
        {"the next line", 100, false, {0, false, false, {}, 0, 0, +1}, 100, 1500, 0, "字 +1.5s"},
        {"no delay with nothing open", 100, true, {0, false, false, {}, +3, +3, +1}, 100, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerState state;
        SpeedPort port;
        MediaDevice device(state, port);
        state.transport.speedPercent = c.speedBefore;
        state.transport.mediaClosed = c.closed;
        KeyRequests& keys = state.requests.keys;
        keys.speedStep = c.asked.speedStep;
        keys.speedReset = c.asked.speedReset;
        keys.subtitleDelayStep = c.asked.subtitleDelayStep;
        keys.audioDelayStep = c.asked.audioDelayStep;
        keys.subtitleLineStep = c.asked.subtitleLineStep;
        state.requests.bar.speedCycle = c.asked.speedCycle;
        state.requests.remote.speedPercent = c.asked.rate;
        EXPECT_EQ(TakeSpeedRequests(state, device), !c.label.empty());
        EXPECT_EQ(state.transport.speedPercent, c.speed);
        EXPECT_EQ(state.transport.subtitleDelayMs, c.subtitleMs);
        EXPECT_EQ(state.transport.audioDelayMs, c.audioMs);
        if (!c.label.empty()) {
            EXPECT_EQ(state.bar.trackLabel, c.label);
            EXPECT_GT(state.bar.trackLabelTimer, 0);
        }
        EXPECT_FALSE(state.requests.Any()); // each taken once
        SpeedStep(state, device);
        EXPECT_EQ(port.speeds, std::vector<int>{c.speed});
        EXPECT_TRUE(port.commands.empty());
    }
}

class EngineControls : public RealDevice {
protected:
    void SetUp() override
    {
        RealDevice::SetUp();
        port_->Tell("open \"" + Media("chapters.mkv") + "\" type mpegvideo alias movie");
        ASSERT_EQ(port_->Ask("status movie mode"), "stopped");
        // Its one subtitle track, which no language of the user's chose.
        TrackChoice words = port_->NextTrack(TrackKind::kSubtitle);
        if (words.off) // it was on: on again
            words = port_->NextTrack(TrackKind::kSubtitle);
        ASSERT_TRUE(words.switched && !words.off);
    }
    int Position() { return std::stoi("0" + port_->Ask("status movie position")); }
};

// Played for a while at each speed, the position moves that much faster
// than the clock (within a generous margin: the machine may be busy); a
// pause and the seeks of a search or a frame step leave the speed as it is.
TEST_F(EngineControls, ThePositionMovesAtTheSpeedChosen)
{
    struct Case {
        int percent; // -1: the speed stays; a pause and a step first
        double rate;
    } cases[] = {{200, 2.0}, {-1, 2.0}, {50, 0.5}};
    int from = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        if (c.percent > 0)
            port_->SetSpeed(c.percent);
        port_->Tell("pause movie");
        port_->Tell("seek movie to " + std::to_string(from));
        port_->Tell("seek movie to " + std::to_string(from + 40)); // a frame on
        port_->Tell("play movie");
        ASSERT_TRUE(WaitFor([&] { return Position() > from + 100; }));
        const int start = Position();
        QElapsedTimer clock;
        clock.start();
        WaitFor([&] { return clock.elapsed() >= 1000; }, 3000);
        const double moved = Position() - start;
        EXPECT_NEAR(moved / clock.elapsed(), c.rate, c.rate * 0.35) << moved;
        from += 4000;
    }
    port_->Tell("pause movie");
}

// A delay moves the words: which line shows at a place says by how much.
TEST_F(EngineControls, ADelayIsSeenInTheSubtitlesTime)
{
    struct Case {
        int delayMs;
        int at;
        const char* shows; // lines "LINE n" run from n to n + 1 s for even n
    } cases[] = {
        {0, 2500, "LINE 2"},     {0, 3500, ""},    {1000, 3500, "LINE 2"},
        {-1000, 1500, "LINE 2"}, {300, 2200, ""},  {300, 2400, "LINE 2"},
        {-300, 1800, "LINE 2"},  {-300, 2800, ""}, {0, 4500, "LINE 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delayMs) + " at " + std::to_string(c.at));
        port_->SetDelays(c.delayMs, c.delayMs);
        port_->Tell("seek movie to " + std::to_string(c.at));
        EXPECT_TRUE(WaitFor([&] { return port_->SubtitleText() == c.shows; }, 3000))
            << "shows \"" << port_->SubtitleText() << "\"";
    }

    // The next line now: the words come that much earlier.
    port_->SetDelays(0, 0);
    port_->Tell("seek movie to 2500");
    ASSERT_TRUE(WaitFor([&] { return port_->SubtitleText() == "LINE 2"; }, 3000));
    // (The engine counts from the file's first frame, a little after its zero.)
    EXPECT_NEAR(port_->StepSubtitles(+1), -1500, 50);
    EXPECT_TRUE(WaitFor([&] { return port_->SubtitleText() == "LINE 4"; }, 3000));
    // And back past it: the line before the one shown, LINE 2, from 2 s.
    EXPECT_NEAR(port_->StepSubtitles(-1), 500, 50);
    EXPECT_TRUE(WaitFor([&] { return port_->SubtitleText() == "LINE 2"; }, 3000));
}

// The default first; a device that is not there plays on the default, said
// once.
TEST_F(EngineControls, TheSoundsDeviceAndLoudness)
{
    const std::vector<AudioOutput> outputs = port_->AudioOutputs();
    ASSERT_FALSE(outputs.empty());
    EXPECT_EQ(outputs.front().name, "");
    for (std::size_t i = 1; i < outputs.size(); ++i)
        EXPECT_FALSE(outputs[i].name.empty());

    static std::vector<std::string> logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (std::string(context.category) == "quenby.engine")
                logged.push_back(text.toStdString());
        });
    const SoundChoice gone{"pulse/gone-since-last-time", replay_gain::kAlbum, true};
    port_->ChooseSound(gone);
    port_->ChooseSound(gone); // the same again: nothing more said
    port_->ChooseSound({"pulse/gone-since-last-time", replay_gain::kTrack, false});
    qInstallMessageHandler(previous);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged.front().find("pulse/gone-since-last-time"), std::string::npos);

    // It still plays: the sound went to the default.
    port_->Tell("play movie");
    EXPECT_TRUE(WaitFor([&] { return Position() > 300; }));
}
} // namespace
