// Choosing the next and the previous play list entry.
#include "playback/step_entry.h"
#include "playlist/play_list.h"
#include "support/quiet_host.h"
#include "support/recording_port.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The direction picks which of StepNext or StepBack the test calls, and which action request it
// leaves for that call to consume.
enum class Step { kNext, kBack };

// kCases fills these fields by position, so a field moved or added shifts every row; index and
// opened have no default, so each row must give them.
struct StepCase {
    const char* name;
    Step step;
    int current; // currentIndex, or shufflePos in random mode
    int repeat = 1;
    int random = 0;
    // -1 stands for a typed 0, because 0 here means nothing is pending; the test stores it as 0
    // with a running timer.
    int typed = 0;      // typed number, pending when nonzero
    int navButton = 0;  // 12 / 13 for a right-button press
    int closed = 0;     // no file open
    int backTimer = 10; // backRepeatTimer: above 2, back moves
    int paused = 0;
    // expected
    int index;            // currentIndex afterwards
    bool opened;          // the entry was opened
    bool stopped = false; // the device was closed and nothing opened
    // A restart is seen as a seek to 0 of the open file.
    bool restarted = false;
};

// Six entries; in random mode the order is fixed below.
const std::vector<int> kOrder = {4, 2, 0, 5, 1, 3};

// Random rows count in shuffle positions: "random end without repeat" starts at position 5, entry
// kOrder[5] = 3, and expects entry 4 = kOrder[0], stopped and not opened.
const StepCase kCases[] = {
    {"next moves one on", Step::kNext, 2, 1, 0, 0, 0, 0, 10, 0, 3, true},
    {"next at the end wraps when repeating", Step::kNext, 5, 1, 0, 0, 0, 0, 10, 0, 0, true},
    {"next at the end stops without repeat", Step::kNext, 5, 0, 0, 0, 0, 0, 10, 0, 0, false, true},
    {"typed 5 with the right button goes to entry 5", Step::kNext, 0, 1, 0, 5, 13, 0, 10, 0, 4,
     true},
    {"typed 5 with the left button moves 5 on", Step::kNext, 0, 1, 0, 5, 0, 0, 10, 0, 5, true},
    {"typed past the end lands on the last, repeating", Step::kNext, 3, 1, 0, 5, 0, 0, 10, 0, 5,
     true},
    {"typed past the end stops without repeat", Step::kNext, 3, 0, 0, 5, 0, 0, 10, 0, 5, false,
     true},
    {"typed 0 with the right button is the first", Step::kNext, 3, 1, 0, -1, 13, 0, 10, 0, 0, true},
    {"next while closed only marks", Step::kNext, 2, 1, 0, 0, 0, 1, 10, 0, 3, false},
    {"next follows the random order", Step::kNext, 1, 1, 1, 0, 0, 0, 10, 0, 0, true},
    {"random end without repeat", Step::kNext, 5, 0, 1, 0, 0, 0, 10, 0, 4, false, true},
    {"first back restarts the file", Step::kBack, 3, 1, 0, 0, 0, 0, 2, 0, 3, false, false, true},
    {"first back while paused restarts without play", Step::kBack, 3, 1, 0, 0, 0, 0, 0, 1, 3, false,
     false, true},
    {"second back moves one back", Step::kBack, 3, 1, 0, 0, 0, 0, 10, 0, 2, true},
    {"back wraps to the last even without repeat", Step::kBack, 0, 0, 0, 0, 0, 0, 10, 0, 5, true},
    {"typed 3 with the right button goes to entry 3", Step::kBack, 5, 1, 0, 3, 12, 0, 0, 0, 2,
     true},
    {"typed back past the start lands on the first", Step::kBack, 1, 1, 0, 3, 0, 0, 0, 0, 0, true},
    {"typed back past the end lands on the last", Step::kBack, 1, 1, 0, 9, 12, 0, 0, 0, 5, true},
    {"back while closed only marks", Step::kBack, 3, 1, 0, 0, 0, 1, 10, 0, 2, false},
    {"back follows the random order", Step::kBack, 3, 1, 1, 0, 0, 0, 10, 0, 0, true},
};

class StepEntryTest : public ::testing::TestWithParam<StepCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Entry i is named i.mpg in the temporary folder, so the expected open command can be
        // rebuilt from the expected index alone.
        for (int i = 0; i < 6; ++i)
            list.Insert(i, dir.path().toStdString() + "/" + std::to_string(i) + ".mpg");
        // A fixed shuffle order of all six entries keeps the random rows the same on every run.
        state.list.shuffleOrder = kOrder;
        state.list.shuffleCount = 6;
    }
    // Puts back the working directory that savedCwd captured when the fixture was built.
    void TearDown() override { QDir::setCurrent(savedCwd); }

    bool Sent(const std::string& command) const
    {
        return std::find(port.commands.begin(), port.commands.end(), command)
               != port.commands.end();
    }
    // rfind with position 0 tests only for an "open " prefix, so any open command counts,
    // whichever file it names.
    bool AnyOpen() const
    {
        return std::any_of(port.commands.begin(), port.commands.end(),
                           [](const std::string& c) { return c.rfind("open ", 0) == 0; });
    }

    QTemporaryDir dir;
    QString savedCwd = QDir::currentPath();
    PlayerState state;
    RecordingPort port;
    // Members are built in declaration order, so state and port already exist when device takes
    // them.
    MediaDevice device{state, port};
    QuietHost host;
    // An alias into state, so inserting here fills the list the step functions read.
    PlayList& list = state.list.entries;
};

TEST_P(StepEntryTest, ChoosesTheEntry)
{
    const StepCase& c = GetParam();
    state.settings.randomMode = c.random;
    if (c.random)
        state.list.shufflePos = c.current;
    // In random mode the index is derived from the shuffle position, keeping both in agreement, as
    // checked afterwards.
    state.list.currentIndex = c.random ? kOrder[c.current] : c.current;
    state.settings.repeatMode = c.repeat;
    if (c.typed != 0) {
        state.points.typedNumber = c.typed < 0 ? 0 : c.typed;
        // A running timer makes the typed number pending; every step must clear it, as checked
        // below.
        state.points.typedNumberTimer = 40;
    }
    state.transport.lastNavButton = static_cast<NavButton>(c.navButton);
    state.transport.mediaClosed = c.closed;
    state.list.backRepeatTimer = c.backTimer;
    state.transport.paused = c.paused;
    state.requests.shared.action = c.step == Step::kNext ? Action::kNext : Action::kPrevious;

    if (c.step == Step::kNext)
        StepNext(state, device, host);
    else
        StepBack(state, device, host);

    EXPECT_EQ(state.list.currentIndex, c.index);
    EXPECT_EQ(AnyOpen(), c.opened);
    if (c.opened) {
        EXPECT_TRUE(Sent("open \"" + dir.path().toStdString() + "/" + std::to_string(c.index)
                         + ".mpg\" type mpegvideo alias movie"));
    }
    // Stopped needs all three: marked closed, the close command sent and no open sent.
    EXPECT_EQ(state.transport.mediaClosed && Sent("close movie") && !AnyOpen(), c.stopped);
    EXPECT_EQ(Sent("seek movie to 0"), c.restarted);
    if (c.restarted) {
        // After a restart, play is sent only if the file was not paused.
        EXPECT_EQ(Sent("play movie"), !c.paused);
    }
    // Only a closed device leaves the choice pending instead of opening it.
    EXPECT_EQ(state.list.selectionPending, c.closed);
    if (c.random) {
        EXPECT_EQ(kOrder[state.list.shufflePos], state.list.currentIndex);
    }

    // Every step shows the new track number and consumes its request.
    EXPECT_EQ(state.points.trackNumberShown, state.list.currentIndex + 1);
    // Each step shows its new track number with the timer at 50.
    EXPECT_EQ(state.points.trackNumberTimer, 50);
    EXPECT_EQ(state.points.typedNumberTimer, 0);
    EXPECT_EQ(state.transport.lastNavButton, NavButton::kNone);
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
    if (c.step == Step::kBack) {
        // Any back sets the repeat time to 30, so a back soon after moves instead of restarting.
        EXPECT_EQ(state.list.backRepeatTimer, 30);
    }
}

// Test names may hold only letters, digits and underscores, so every other character of the case
// name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Cases, StepEntryTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    // The cast to unsigned char keeps isalnum defined for characters above 127.
    std::replace_if(
        name.begin(), name.end(),
        [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

// With no entries both steps only close the device and leave the index at 0.
TEST(StepEntryEmptyList, NextAndBackOnlyClose)
{
    PlayerState state;
    RecordingPort port;
    MediaDevice device{state, port};
    QuietHost host;
    for (int back = 0; back < 2; ++back) {
        port.commands.clear();
        state.requests.shared.action = back ? Action::kPrevious : Action::kNext;
        // A right-button press is set so the test also checks that it is cleared when there is
        // nothing to choose.
        state.transport.lastNavButton = NavButton::kNextRight;
        back ? StepBack(state, device, host) : StepNext(state, device, host);
        EXPECT_EQ(port.commands, std::vector<std::string>{"close movie"});
        EXPECT_EQ(state.transport.mediaClosed, 1);
        EXPECT_EQ(state.list.currentIndex, 0);
        EXPECT_EQ(state.requests.shared.action, Action::kNone);
        EXPECT_EQ(state.transport.lastNavButton, NavButton::kNone);
    }
}

} // namespace
