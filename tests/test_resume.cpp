// Resume: the store of where files were left ("QB01.pos"), and the whole
// player quit and started again on a 20 s clip.
#include "app/main_window.h"
#include "platform/key_state.h"
#include "platform/mpv_device.h"
#include "platform/wave_out.h"
#include "playlist/resume_points.h"
#include "support/test_media.h"
#include "support/wait_for.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Points = std::vector<std::pair<std::string, int>>;

// Flattens the store into pairs, so whole stores compare with one EXPECT_EQ.
Points Of(const ResumePoints& store)
{
    Points points;
    for (const ResumePoint& p : store.points)
        points.emplace_back(p.path, p.ms);
    return points;
}

TEST(ResumePoints, KeptNewestFirstBoundedAndForgotten)
{
    struct Case {
        const char* what;
        Points before;
        std::string path;
        int ms;       // -1: forget
        Points after; // and what the file's text reads back as
    } cases[] = {
        {"a first point", {}, "/a.mkv", 5000, {{"/a.mkv", 5000}}},
        {"a newer file goes first",
         {{"/a.mkv", 5000}},
         "/b.mkv",
         700,
         {{"/b.mkv", 700}, {"/a.mkv", 5000}}},
        {"a file again moves up",
         {{"/b.mkv", 700}, {"/a.mkv", 5000}},
         "/a.mkv",
         6000,
         {{"/a.mkv", 6000}, {"/b.mkv", 700}}},
        {"a short file stays the last opened without a point",
         {{"/a.mkv", 6000}},
         "/s.mp3",
         0,
         {{"/s.mp3", 0}, {"/a.mkv", 6000}}},
        {"and goes when another is opened",
         {{"/s.mp3", 0}, {"/a.mkv", 6000}},
         "/b.mkv",
         0,
         {{"/b.mkv", 0}, {"/a.mkv", 6000}}},
        {"forgotten: the last opened keeps its place",
         {{"/a.mkv", 6000}, {"/b.mkv", 1}},
         "/a.mkv",
         -1,
         {{"/a.mkv", 0}, {"/b.mkv", 1}}},
        {"forgotten further down: gone",
         {{"/a.mkv", 6000}, {"/b.mkv", 1}},
         "/b.mkv",
         -1,
         {{"/a.mkv", 6000}}},
        {"a path with blanks", {}, "/x/a b  c.mkv", 42, {{"/x/a b  c.mkv", 42}}},
        {"a path with a line break is not kept",
         {{"/a.mkv", 1}},
         "/x/a\nb.mkv",
         9,
         {{"/a.mkv", 1}}},
    };
    // Each case starts from a fresh store filled with its points in order, newest first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResumePoints store;
        for (const auto& [path, ms] : c.before)
            store.points.push_back({path, ms});
        if (c.ms < 0)
            ForgetResumePoint(store, c.path);
        else
            KeepResumePoint(store, c.path, c.ms);
        EXPECT_EQ(Of(store), c.after);
        // A round trip through the text must give the same points, so saving and loading lose
        // nothing.
        ResumePoints read;
        ReadResumePointsText(ResumePointsText(store), read);
        EXPECT_EQ(Of(read), c.after);
    }

    // Bounded: the oldest go.
    ResumePoints store;
    // Points 1 to kResumePointsKept+5 are kept, each newer than the last, so the five oldest, /f1
    // to /f5, fall off.
    for (int i = 1; i <= kResumePointsKept + 5; ++i)
        KeepResumePoint(store, "/f" + std::to_string(i), i);
    ASSERT_EQ(store.points.size(), static_cast<std::size_t>(kResumePointsKept));
    EXPECT_EQ(store.points.front().path, "/f" + std::to_string(kResumePointsKept + 5));
    // A path no longer in the store reads as 0; /f6 is the oldest kept and holds 6.
    EXPECT_EQ(ResumePointOf(store, "/f5"), 0);
    EXPECT_EQ(ResumePointOf(store, "/f6"), 6);
}

TEST(ResumePoints, AFileOfAnotherShapeReadsAsWhatIsSoundInIt)
{
    ResumePoints store;
    // The lines are listed newest first.
    ReadResumePointsText("12 /a.mkv\r\n"
                         "x /b.mkv\r\n"     // no number
                         "-5 /c.mkv\r\n"    // below 0
                         "7\r\n"            // no path
                         "9 /a.mkv\r\n"     // twice: the newer stands
                         "0 /d.mkv\n"       // no point past the first
                         "99999999999 /e\n" // beyond an int
                         "3 /f.mkv",        // no line end
                         store);
    // "12 /a.mkv" comes before "9 /a.mkv", so 12 stands; of the other lines only "3 /f.mkv"
    // survives.
    EXPECT_EQ(Of(store), (Points{{"/a.mkv", 12}, {"/f.mkv", 3}}));
}

// path is open and has played a little.
bool Playing(const PlayerState& s, const std::string& path)
{
    // The open must be finished and the position past 0, so a file still being opened does not
    // count.
    return s.media.currentPath == path && !s.tick.openPending && !s.transport.mediaClosed
           && s.transport.positionMs > 0;
}

// One run of the whole player in home, until stopAt holds; returns what the
// store held when it quit.
class ResumeRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(TestMedia().empty());
        cwd_ = QDir::currentPath();
        setenv("QUENBY_HOME", home_.path().toLocal8Bit().constData(), 1);
        // Each test starts with a two-entry list: the 20 s clip, then the 3 s one.
        std::ofstream(Home() + "QB01.hen", std::ios::binary) << clip_ << "\r\n" << other_ << "\r\n";
    }
    void TearDown() override
    {
        unsetenv("QUENBY_HOME");
        QDir::setCurrent(cwd_);
    }
    // The result ends in "/", so file names are appended directly.
    std::string Home() const { return home_.path().toStdString() + "/"; }

    QTemporaryDir home_;
    QString cwd_;
    const std::string clip_ = TestMedia() + "/chapters.mkv"; // 20 s
    const std::string other_ = TestMedia() + "/black.mpg";   // 3 s
};

TEST_F(ResumeRun, QuitAndStartAgainOpensTheLastEntryWhereItWasLeft)
{
    struct Step {
        const char* what;
        // Before the player starts: the first entry opens at startsAt or
        // later (within the second played meanwhile).
        std::string opens;
        int startsAt;
        std::function<void(PlayerState&)> act; // then quit
        int keptForClip;                       // what the store holds for the clip at quit
    } steps[] = {
        {"the first run plays from the start and quits 3 s in", clip_, 0,
         [](PlayerState& s) {
             ASSERT_TRUE(WaitFor([&] { return s.transport.positionMs > 3000; }));
         },
         3000},
        {"the next run goes back there; STOP rewinds and forgets it", clip_, 3000,
         [](PlayerState& s) {
             s.requests.remote.commands.push_back(RemoteCommand::kStop);
             // STOP closes the file; PLAY then opens it again.
             ASSERT_TRUE(WaitFor([&] { return s.transport.mediaClosed; }));
             s.requests.remote.commands.push_back(RemoteCommand::kPlay);
             ASSERT_TRUE(WaitFor([&] { return Playing(s, TestMedia() + "/chapters.mkv"); }));
             // Under 2000 ms shows the restart came from near the beginning, not from the 3000 ms
             // point.
             EXPECT_LT(s.transport.positionMs, 2000);
             ASSERT_TRUE(WaitFor([&] { return s.transport.positionMs > 2000; }));
             // NEXT leaves it unfinished.
             s.requests.remote.commands.push_back(RemoteCommand::kNext);
             ASSERT_TRUE(WaitFor([&] { return Playing(s, TestMedia() + "/black.mpg"); }));
         },
         2000},
        {"the 3 s clip was open last: it opens, at its start; NEXT brings the clip back "
         "where it was (the list comes round to it), and played to its end it is forgotten",
         other_, 0,
         [](PlayerState& s) {
             // NEXT from the last entry wraps to the clip, which then resumes at the 2000 ms or
             // more that the previous step kept.
             s.requests.remote.commands.push_back(RemoteCommand::kNext); // the list comes round
             ASSERT_TRUE(WaitFor([&] { return Playing(s, TestMedia() + "/chapters.mkv"); }));
             EXPECT_GE(s.transport.positionMs, 2000);
             // 18500 ms is near the clip's 20 s end, so it soon plays out and the list moves to
             // index 1.
             s.requests.remote.seekTargetMs = 18500;
             ASSERT_TRUE(WaitFor([&] { return s.list.currentIndex == 1; }, 8000));
         },
         0},
    };
    // Each step is a fresh player in the same home, so the store and list left by one step are
    // what the next one starts from.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        PlayerState state;
        KeyState keys;
        MpvDevice device;
        WaveOut waveOut;
        MainWindow window(state, device, keys, waveOut, {"quenby"});
        window.InitDialog();
        state.settings.resumeMinimumSeconds = 10; // the clip is long enough, black.mpg not
        bool ended = false;
        QObject::connect(&window, &QDialog::finished, [&] { ended = true; });
        // The first entry to play is the one the previous run left open.
        ASSERT_TRUE(WaitFor([&] { return Playing(state, step.opens); }, 8000));
        EXPECT_GE(state.transport.positionMs, step.startsAt);
        // The start may run up to 1.5 s past the point, for the time played before the check.
        EXPECT_LT(state.transport.positionMs, step.startsAt + 1500);
        step.act(state);
        state.requests.shared.quit = true;
        ASSERT_TRUE(WaitFor([&] { return ended; }));

        ResumePoints kept;
        LoadResumePoints(kept, Home());
        // A path the store lacks reads as 0, which is what a forgotten clip should give.
        const int point = ResumePointOf(kept, clip_);
        if (step.keptForClip == 0)
            EXPECT_EQ(point, 0);
        else
            EXPECT_GE(point, step.keptForClip);
    }
}

// Off in the settings, nothing is kept and nothing resumed.
TEST_F(ResumeRun, OffItKeepsNothing)
{
    // The store already holds 4000 ms for the clip before the player starts.
    std::ofstream(Home() + "QB01.pos", std::ios::binary) << "4000 " << clip_ << "\r\n";
    PlayerState state;
    KeyState keys;
    MpvDevice device;
    WaveOut waveOut;
    MainWindow window(state, device, keys, waveOut, {"quenby"});
    window.InitDialog();
    // With resume off, the clip starts under 3000 ms instead of at 4000.
    state.settings.resumeOn = false;
    state.settings.resumeMinimumSeconds = 10;
    bool ended = false;
    QObject::connect(&window, &QDialog::finished, [&] { ended = true; });
    ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 1000; }, 8000));
    EXPECT_LT(state.transport.positionMs, 3000);
    state.requests.shared.quit = true;
    ASSERT_TRUE(WaitFor([&] { return ended; }));
    ResumePoints kept;
    LoadResumePoints(kept, Home());
    // The old point is neither used nor rewritten: the store still reads 4000.
    EXPECT_EQ(ResumePointOf(kept, clip_), 4000);
}
} // namespace
