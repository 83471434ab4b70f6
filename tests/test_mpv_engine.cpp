// The engine on its own, on the media make-media.sh made (clip.mpg: 320x240,
// 25 fps, 3 s), and the probe that tells a file from anything else.
#include "platform/engine_chatter.h"
#include "platform/file_probe.h"
#include "platform/mpv_engine.h"
#include "platform/picture_output_factory.h"
#include "support/test_media.h"
#include "support/wait_for.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>

namespace {

// Joins a name onto the folder given by QUENBY_TEST_MEDIA. The fixture's SetUp refuses to run when
// that folder is empty.
std::string Media(const char* name) { return TestMedia() + "/" + name; }

// What the engine says of ordinary files and of a machine without sound
// stays in debug output; its real failures are warnings.
TEST(EngineChatter, OrdinaryNewsIsDebugAndFailuresAreWarnings)
{
    // Each case gives the prefix, whether the message came as a warning, the full text, and
    // whether it counts as chatter. The vo/x11 and vd prefixes appear on both sides, so the answer
    // depends on text and level together, not on the prefix alone. The ALSA open error is not a
    // warning but still counts as chatter, since it only means there is no sound device.
    const struct {
        const char* prefix;
        bool warning;
        const char* text;
        bool chatter;
    } cases[] = {
        {"mkv", true, "mkv Discarding potentially broken or useless index.", true},
        {"cplayer", true, "cplayer Audio device underrun detected.", true},
        {"vd", true, "vd No video PTS! Making something up. Using 25.000000 FPS.", true},
        {"sub/ass", true, "sub/ass Subtitle with unknown duration.", true},
        {"ao/alsa", false, "ao/alsa Playback open error: No such device", true},
        {"vo/x11", true, "vo/x11 Shared memory not supported", true},
        {"vo/x11", false, "vo/x11 X11 error: BadWindow", false},
        {"vd", true, "vd Using software decoding; hardware decoding failed.", true},
        {"vd", false, "vd Could not open codec.", false},
        {"ffmpeg/demuxer", false, "ffmpeg/demuxer mov: moov atom not found", false},
        {"cplayer", false, "cplayer Failed to recognize file format.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsEngineChatter(c.prefix, c.warning, QString::fromUtf8(c.text)), c.chatter)
            << c.text;
}

// Each test makes a fresh engine and output. engine points into made.engine and stays valid only
// until TearDown resets it.
struct MpvEngineTest : ::testing::Test {
    EngineAndOutput made = MakeEngineAndOutput();
    MpvEngine* engine = made.engine.get();

    void SetUp() override
    {
        ASSERT_FALSE(TestMedia().empty()) << "QUENBY_TEST_MEDIA is not set";
        ASSERT_NE(engine, nullptr);
        // Every test starts the engine here, before its first BeginLoad.
        engine->ApplicationStarted();
    }
    void TearDown() override
    {
        // The output is told the engine is going before made.engine is reset, and only if an
        // engine was made.
        if (engine)
            made.output->EngineGoing();
        made.engine.reset();
    }
    // Returns true once BeginLoad accepted the path and the state left kLoading within WaitFor's
    // bound. That can mean ready or failed, so callers check which, as the not-media test does
    // after a true return.
    bool Load(const char* name)
    {
        return engine->BeginLoad(Media(name))
               && WaitFor([&] { return engine->LoadState() != MpvEngine::Load::kLoading; });
    }
};

TEST_F(MpvEngineTest, LoadsPausedAtTheStartAndPlaysWithThePositionObserved)
{
    // BeginLoad returns before loading finishes, while the state is still kLoading. The facts are
    // read only after kReady.
    ASSERT_TRUE(engine->BeginLoad(Media("clip.mpg")));
    EXPECT_EQ(engine->LoadState(), MpvEngine::Load::kLoading);
    ASSERT_TRUE(WaitFor([&] { return engine->LoadState() == MpvEngine::Load::kReady; }));
    const MpvEngine::Facts facts = engine->ReadFacts();
    EXPECT_EQ(facts.width, 320);
    EXPECT_EQ(facts.height, 240);
    EXPECT_DOUBLE_EQ(facts.fps, 25.0);
    // 75 frames of 40 ms make 3.0 s. A duration that stops at the start of the last frame is 2.96,
    // so the range 2.98 ± 0.03 holds it.
    EXPECT_NEAR(facts.duration, 2.98, 0.03);
    // Paused at the start: the position stays put.
    WaitFor([] { return false; }, 200);
    EXPECT_LT(engine->Position(), 0.05);

    engine->SetPaused(false);
    EXPECT_TRUE(WaitFor([&] { return engine->Position() >= 0.5; }));
    // Played out: the end is reported and the position stands at it.
    EXPECT_TRUE(WaitFor([&] { return engine->EofReached(); }, 8000));
    EXPECT_NEAR(engine->Position(), facts.duration, 0.1);
}

TEST_F(MpvEngineTest, ABurstOfSeeksEndsOnTheLastWithFewerSent)
{
    ASSERT_TRUE(Load("clip.mpg"));
    ASSERT_EQ(engine->LoadState(), MpvEngine::Load::kReady);
    const unsigned long long before = engine->SeeksSent();
    int asked = 0;
    // The targets run 0.2, 0.24 and so on below 2.0, one 40 ms frame apart. That makes about 45
    // seeks, and asked counts them.
    for (double target = 0.2; target < 2.0; target += 0.04, ++asked) {
        engine->Seek(target);
        // SeekGoal reports the newest target at once, before the engine has sent or finished any
        // seek.
        ASSERT_TRUE(engine->SeekGoal());
        EXPECT_DOUBLE_EQ(*engine->SeekGoal(), target);
    }
    const double last = *engine->SeekGoal();
    ASSERT_TRUE(WaitFor([&] { return !engine->Seeking(); }));
    // Once no seek is in flight, the goal is cleared.
    EXPECT_FALSE(engine->SeekGoal());
    // 0.041 allows for one 40 ms frame.
    EXPECT_NEAR(engine->Position(), last, 0.041); // on the frame at the target
    const unsigned long long sent = engine->SeeksSent() - before;
    EXPECT_GE(sent, 1u);
    // Fewer seeks sent than asked shows that targets which came while a seek was in flight were
    // folded into the latest one.
    EXPECT_LT(sent, static_cast<unsigned long long>(asked));
}

TEST_F(MpvEngineTest, AFileTheEngineCannotPlayFailsItsLoadAndStopForgetsIt)
{
    ASSERT_TRUE(Load("notmedia.mpg"));
    // Load returned true because the load ended; the failure shows only in the state.
    EXPECT_EQ(engine->LoadState(), MpvEngine::Load::kFailed);
    engine->Stop();
    // Stop returns the state to kNone, so the next load's kReady cannot be mistaken for a leftover
    // from the failed load.
    EXPECT_EQ(engine->LoadState(), MpvEngine::Load::kNone);
    // The next file is told apart from the one that failed.
    ASSERT_TRUE(Load("clip.mpg"));
    EXPECT_EQ(engine->LoadState(), MpvEngine::Load::kReady);
}

// A media file holding an M3U or PLS list or an EDL names other files and
// URLs: the engine opens only the file named. Nothing asks the listener on
// this machine for anything, and no other file plays in its place.
TEST_F(MpvEngineTest, NoReferenceInsideAMediaFileIsFollowed)
{
    // Non-blocking so that accept below returns at once. The zeroed port lets the system pick one,
    // and getsockname writes it back into address for the URL.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* name = reinterpret_cast<sockaddr*>(&address);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, name, length), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    ASSERT_EQ(::getsockname(listener, name, &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string clip = Media("clip.mpg");
    // Each file has an .mpg name but holds a list. Its first entry points at the listener and its
    // second at clip.mpg.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"m3u.mpg", "#EXTM3U\n#EXTINF:3,clip\n" + url + "m3u.mpg\n" + clip + "\n"},
        {"pls.mpg", "[playlist]\nFile1=" + url + "pls.mpg\nFile2=" + clip
                        + "\nNumberOfEntries=2\nVersion=2\n"},
        {"edl.mpg", "# mpv EDL v0\n" + url + "edl.mpg,0,1\n" + clip + ",0,1\n"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.path().toStdString() + "/" + c.name;
        std::ofstream(path, std::ios::binary) << c.text;
        ASSERT_TRUE(engine->BeginLoad(path)) << c.name;
        EXPECT_TRUE(WaitFor([&] { return engine->LoadState() != MpvEngine::Load::kLoading; }))
            << c.name;
        // Ready here would mean the engine played a listed file instead of refusing the list.
        EXPECT_NE(engine->LoadState(), MpvEngine::Load::kReady) << c.name << " played another file";
        engine->Stop();
        // A request would have been made while the file loaded.
        pollfd asked{listener, POLLIN, 0};
        // With a zero timeout, poll reports POLLIN only if a connection is already waiting, so 0
        // means nothing connected during the load.
        EXPECT_EQ(::poll(&asked, 1, 0), 0) << c.name << " made the engine connect to " << url;
        // Any connection is taken off the queue, so it cannot make the next case's poll fail too.
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection >= 0)
            ::close(connection);
    }
    ::close(listener);
}

TEST(FileProbe, TellsARegularFileFromAFolderAndFromNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    struct Case {
        std::string path;
        FileProbe::Answer answer;
    } const cases[] = {
        {Media("clip.mpg"), FileProbe::Answer::kRegularFile},
        {folder, FileProbe::Answer::kNotAFile},
        {"/dev/null", FileProbe::Answer::kNotAFile},
        {folder + "/missing.mpg", FileProbe::Answer::kMissing},
        {folder + "/missing/deeper.mpg", FileProbe::Answer::kMissing},
    };
    for (const Case& c : cases) {
        std::atomic<bool> told{false};
        // The probe answers kWaiting until its check is done, then calls back. told is atomic so
        // that callback can set it while the test thread reads it.
        const FileProbe probe(c.path, [&told] { told = true; });
        EXPECT_TRUE(WaitFor([&] { return probe.Poll() != FileProbe::Answer::kWaiting; }));
        EXPECT_EQ(probe.Poll(), c.answer) << c.path;
        EXPECT_TRUE(WaitFor([&] { return told.load(); })) << c.path;
    }
}

} // namespace
