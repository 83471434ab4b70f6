// Entries the device cannot open: shown as such, passed over after a pause,
// and a list of nothing but such entries stops instead of going round.
#include "playback/action_step.h"
#include "playback/open_entry.h"
#include "playback/unplayable_entry.h"
#include "support/quiet_host.h"
#include "support/recording_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A device on which every file whose name holds "bad" fails to open.
struct PickyPort : RecordingPort {
    bool open = false;
    std::string send(std::string_view command, std::size_t capacity) override
    {
        const std::string cmd(command);
        if (cmd.rfind("open ", 0) == 0)
            open = cmd.find("bad") == std::string::npos;
        else if (cmd == "close movie")
            open = false;
        if (cmd == "status movie mode") {
            commands.push_back(cmd);
            return open ? "stopped" : "";
        }
        return RecordingPort::send(command, capacity);
    }
};

struct TitleHost : QuietHost {
    using QuietHost::QuietHost;
    std::string line1, line2;
    void RenderTitleText(const std::string& a, const std::string& b) override
    {
        line1 = a;
        line2 = b;
    }
};

struct UnplayableTest : ::testing::Test {
    PlayerState state;
    PickyPort port;
    MediaDevice device{state, port};
    TitleHost host{&port};

    void List(const std::vector<std::string>& names)
    {
        state.list.entries.Clear();
        for (const auto& name : names)
            state.list.entries.Insert(state.list.entries.Count(), "/media/" + name);
    }
    int Opens() const
    {
        int n = 0;
        for (const auto& c : port.commands)
            n += c.rfind("open ", 0) == 0;
        return n;
    }
    // Main ticks of 150 ms until the pause is over.
    void RunOutThePause()
    {
        for (int i = 0; i < 100 && state.transport.skipCountdownMs > 0; ++i)
            SkipUnplayableStep(state, device, host, 150);
    }
};

TEST_F(UnplayableTest, TheTitleSaysSoAndTheNextEntryOpensAfterThePause)
{
    List({"bad.mpg", "good.mpg"});
    OpenCurrentEntry(state, device, host);
    EXPECT_EQ(host.line1, " 再生できません  bad.mpg |");
    EXPECT_TRUE(state.bar.titleScrollStarted); // at the LCD's left edge at once
    EXPECT_EQ(state.bar.titleScrollX, 0);
    EXPECT_EQ(host.line2, host.line1);
    EXPECT_TRUE(state.transport.mediaClosed);
    EXPECT_FALSE(state.tick.loadBusy);
    EXPECT_EQ(state.transport.skipCountdownMs, kUnplayableShownMs);

    // About two seconds: 13 main ticks of 150 ms are not enough, 14 are.
    for (int i = 0; i < 13; ++i)
        SkipUnplayableStep(state, device, host, 150);
    EXPECT_EQ(Opens(), 1);
    SkipUnplayableStep(state, device, host, 150);
    EXPECT_EQ(Opens(), 2);
    EXPECT_EQ(state.list.currentIndex, 1);
    EXPECT_FALSE(state.transport.mediaClosed);
    EXPECT_EQ(state.transport.unplayableInARow, 0);
}

TEST_F(UnplayableTest, FollowsTheListsRulesAndStopsWhenNothingPlays)
{
    const struct {
        const char* what;
        std::vector<std::string> names;
        bool repeat;
        int start; // the entry opened first
        int opens; // opens in all
        int index; // where the list stands at the end
        bool playing;
    } cases[] = {
        {"every entry bad, repeating: each tried once",
         {"bad1", "bad2", "bad3"},
         true,
         0,
         3,
         2,
         false},
        {"every entry bad, not repeating", {"bad1", "bad2"}, false, 0, 2, 1, false},
        {"bad last without repeat: the list ends", {"good", "bad1"}, false, 1, 1, 0, false},
        {"bad then good", {"bad1", "good"}, true, 0, 2, 1, true},
        {"wraps round to a good one", {"good", "bad1"}, true, 1, 2, 0, true},
    };
    for (const auto& c : cases) {
        port.commands.clear();
        state = PlayerState();
        state.settings.repeatMode = c.repeat;
        List(c.names);
        state.list.currentIndex = c.start;
        OpenCurrentEntry(state, device, host);
        for (int round = 0; round < 10 && state.transport.skipCountdownMs > 0; ++round)
            RunOutThePause();
        EXPECT_EQ(Opens(), c.opens) << c.what;
        EXPECT_EQ(state.list.currentIndex, c.index) << c.what;
        EXPECT_EQ(!state.transport.mediaClosed, c.playing) << c.what;
        EXPECT_EQ(state.transport.skipCountdownMs, 0) << c.what;
    }
}

TEST_F(UnplayableTest, AnEntryChosenDuringThePauseIsTheOneThatOpens)
{
    List({"bad.mpg", "a.mpg", "b.mpg"});
    OpenCurrentEntry(state, device, host);
    state.list.currentIndex = 2; // NEXT twice with nothing open only marks
    state.list.selectionPending = true;
    RunOutThePause();
    EXPECT_EQ(state.media.currentPath, "/media/b.mpg");
    EXPECT_FALSE(state.transport.mediaClosed);
    EXPECT_FALSE(state.list.selectionPending);
}

TEST_F(UnplayableTest, StopDuringThePauseStaysStopped)
{
    List({"bad.mpg", "good.mpg"});
    OpenCurrentEntry(state, device, host);
    state.requests.shared.action = Action::kClose; // STOP
    ActionStep(state, device, host, Presentation::kWindowed);
    RunOutThePause();
    EXPECT_EQ(Opens(), 1);
    EXPECT_TRUE(state.transport.mediaClosed);
}

TEST_F(UnplayableTest, AFileTheEngineGaveUpWhilePlayingIsPassedOverToo)
{
    List({"good.mpg", "next.mpg"});
    OpenCurrentEntry(state, device, host);
    port.open = false; // the engine dropped it
    state.requests.shared.action = Action::kEndOfMedia;
    ActionStep(state, device, host, Presentation::kWindowed);
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
    EXPECT_TRUE(state.transport.mediaClosed);
    RunOutThePause();
    EXPECT_EQ(state.media.currentPath, "/media/next.mpg");
    EXPECT_EQ(Opens(), 2);
}
} // namespace
