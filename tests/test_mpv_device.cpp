// The libmpv media device on real files made by make-media.sh: clip.mpg is
// 320x240, 25 fps, 75 frames, each frame carrying its number in binary in
// eight 40x40 blocks along the bottom edge.
#include "platform/picture_window.h"
#include "support/media_frames.h"
#include "support/real_device.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string OpenCommand(const std::string& name)
{
    return "open \"" + name + "\" type mpegvideo alias movie";
}

bool AllBlack(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) != 0)
                return false;
    return true;
}

class MpvDeviceTest : public RealDevice {
protected:
    std::string Send(const std::string& command, std::size_t capacity = 256)
    {
        return port_->send(command, capacity);
    }

    int Position() { return std::atoi(Send("status movie position").c_str()); }

    const std::string kOpenClip = OpenCommand(Media("clip.mpg"));
};

TEST_F(MpvDeviceTest, OpensByWholePathWithSpacesOrRelativeToTheCurrentFolder)
{
    const std::string relative =
        std::filesystem::relative(Media("clip.mpg"), std::filesystem::current_path()).string();
    const std::string names[] = {Media("clip.mpg"), Media("name with spaces.mpg"), relative};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Send(OpenCommand(name)), "");
        EXPECT_EQ(Send("status movie mode"), "stopped");
        EXPECT_EQ(Send("status movie time format"), "milliseconds");
        EXPECT_EQ(Send("status movie position"), "0");
        EXPECT_EQ(Send("where movie destination"), "0 0 320 240");
    }
}

TEST_F(MpvDeviceTest, LengthsInBothFormats)
{
    Send(kOpenClip);
    const int ms = std::atoi(Send("status movie length").c_str());
    Send("set movie time format frames");
    const int frames = std::atoi(Send("status movie length").c_str());
    // The engine's duration of a program stream runs to the start of its last
    // frame (75 frames of 40 ms make 2960..3000 ms).
    EXPECT_GE(ms, 2960);
    EXPECT_LE(ms, 3000);
    EXPECT_EQ(frames, std::lround(ms * 25 / 1000.0));

    // Without video, frames are milliseconds and there is no picture.
    for (const char* name : {"tone.wav", "tone.mp3"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Send(OpenCommand(Media(name))), "");
        const std::string audioMs = Send("status movie length");
        EXPECT_NEAR(std::atoi(audioMs.c_str()), 2000, 60);
        Send("set movie time format frames");
        EXPECT_EQ(Send("status movie length"), audioMs);
        EXPECT_EQ(Send("where movie destination"), "");
        EXPECT_EQ(Send("put movie destination at 0 0 10 10"), "");
    }
}

TEST_F(MpvDeviceTest, PositionAdvancesWhilePlayingAndHoldsWhenPaused)
{
    Send(kOpenClip);
    Send("play movie");
    EXPECT_EQ(Send("status movie mode"), "playing");
    ASSERT_TRUE(WaitFor([&] { return Position() >= 400; }));
    Send("pause movie");
    EXPECT_EQ(Send("status movie mode"), "paused");
    const int paused = Position();
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(Position(), paused);
    Send("stop movie");
    EXPECT_EQ(Send("status movie mode"), "stopped");
    EXPECT_EQ(Position(), paused);
    Send("play movie"); // left playing: the device must go down cleanly
}

TEST_F(MpvDeviceTest, SeeksExactlyInBothFormats)
{
    Send(kOpenClip);
    const std::string msLength = Send("status movie length");
    Send("set movie time format frames");
    const std::string frameLength = Send("status movie length");

    struct Case {
        const char* format;
        const char* target;
        std::string expected;
    };
    const Case cases[] = {
        {"frames", "10", "10"},         {"frames", "37", "37"},
        {"frames", "0", "0"},           {"frames", "-5", "0"},
        {"frames", "500", frameLength}, {"milliseconds", "1234", "1234"},
        {"milliseconds", "40", "40"},   {"milliseconds", "99999", msLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.target);
        Send(std::string("set movie time format ") + c.format);
        EXPECT_EQ(Send(std::string("seek movie to ") + c.target), "");
        EXPECT_EQ(Send("status movie position"), c.expected);
        EXPECT_EQ(Send("status movie mode"), "stopped");
        // Still there once the engine has finished the seek.
        WaitFor([] { return false; }, 100);
        EXPECT_EQ(Send("status movie position"), c.expected);
    }

    // A play from a frame starts there.
    Send("set movie time format frames");
    Send("play movie from 50");
    EXPECT_GE(Position(), 50);
    EXPECT_EQ(Send("status movie mode"), "playing");
}

// While a file plays the engine's news waits for the next question instead
// of waking the event loop: the answers are as fresh without it.
TEST_F(MpvDeviceTest, AnswersAreFreshWithoutTheEventLoopRunning)
{
    Send(kOpenClip);
    Send("play movie");
    const auto askUntil = [](const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > 20000)
                return false;
            QThread::msleep(10); // no events are taken meanwhile
        }
        return true;
    };
    EXPECT_TRUE(askUntil([&] { return Position() >= 400; }));
    EXPECT_TRUE(askUntil([&] { return Send("status movie mode") == "stopped"; }));
    EXPECT_EQ(Send("status movie position"), Send("status movie length"));
}

TEST_F(MpvDeviceTest, ModesThroughToTheEndOfTheMedia)
{
    Send(kOpenClip);
    EXPECT_EQ(Send("status movie mode"), "stopped");
    Send("play movie");
    EXPECT_EQ(Send("status movie mode"), "playing");
    Send("pause movie");
    EXPECT_EQ(Send("status movie mode"), "paused");
    Send("seek movie to 2500");
    EXPECT_EQ(Send("status movie mode"), "stopped");
    Send("play movie");
    EXPECT_EQ(Send("status movie mode"), "playing");
    ASSERT_TRUE(WaitFor([&] { return Send("status movie mode") == "stopped"; }));
    EXPECT_EQ(Send("status movie position"), Send("status movie length"));
    Send("set movie time format frames");
    EXPECT_EQ(Send("status movie position"), Send("status movie length"));
    // The mode poll's buffer holds 7 characters.
    EXPECT_EQ(Send("status movie mode", 8), "stopped");
}

TEST_F(MpvDeviceTest, BadCommandsFailWithoutEffect)
{
    Send(kOpenClip);
    Send("seek movie to 500");
    const std::string bad[] = {
        "frobnicate movie",
        "play video",
        "seek video to 10",
        "seek movie to 12x",
        "seek movie to +5",
        "seek movie to 99999999999",
        "seek movie to",
        "seek movie to 1 2",
        "seek  movie to 10",
        "seek movie to 10 ",
        "set movie time format frames please",
        "set movie time format smpte",
        "status movie",
        "status movie position now",
        "put movie source at 0 0 0 10",
        "put movie source at 0 0 10 -1",
        "put movie source at 0 0 10",
        "put movie destination at 0 0 x 10",
        "put movie destination at 0 0 -4 10",
        "window movie handle 987654321",
        "window movie handle -1",
        "window movie handle abc",
        "open " + Media("clip.mpg") + " type mpegvideo alias movie",
        "open \"" + Media("clip.mpg") + "\" type mpegvideo alias video",
        "open \"\" type mpegvideo alias movie",
        OpenCommand(Media("clip.mpg") + std::string("\0x", 2)),
        "close movie now",
        "",
        "movie",
    };
    for (const std::string& command : bad) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Send(command), "");
        EXPECT_EQ(Send("status movie position"), "500");
        EXPECT_EQ(Send("status movie mode"), "stopped");
        EXPECT_EQ(Send("status movie time format"), "milliseconds");
        EXPECT_EQ(Send("where movie destination"), "0 0 320 240");
    }
}

TEST_F(MpvDeviceTest, NothingWorksWhileClosed)
{
    const char* const commands[] = {
        "status movie mode",
        "status movie position",
        "status movie length",
        "status movie time format",
        "play movie",
        "seek movie to 0",
        "set movie time format frames",
        "where movie destination",
        "window movie handle default",
        "put movie destination at 0 0 10 10",
        "close movie",
    };
    for (int round = 0; round < 2; ++round) {
        for (const char* command : commands) {
            SCOPED_TRACE(command);
            EXPECT_EQ(Send(command), "");
        }
        // Closed again after a file was open.
        Send(kOpenClip);
        EXPECT_EQ(Send("close movie"), "");
    }
}

TEST_F(MpvDeviceTest, FailedOpenLeavesNothingOpen)
{
    for (const char* name : {"missing.mpg", "empty.mpg", "truncated.mpg", "notmedia.mpg", "."}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Send(kOpenClip), "");
        ASSERT_EQ(Send("status movie mode"), "stopped");
        EXPECT_EQ(Send(OpenCommand(Media(name))), "");
        // The empty reply of a failed open is told apart by its reason.
        EXPECT_NE(port_->LastError().find("cannot open "), std::string::npos);
        EXPECT_EQ(Send("status movie mode"), "");
        EXPECT_EQ(Send("status movie position"), "");
    }
}

// A real MPEG header in front of 4 GB of nothing keeps the engine probing:
// the open gives up rather than hold the bar, and the file counts as one
// that cannot be played.
// A real MPEG header in front of 4 GB of nothing: the engine probes it
// until the open's bound.
std::string MakeSparseFile(const std::string& clipPath)
{
    std::string sparse = ::testing::TempDir() + "sparse_" + std::to_string(getpid()) + ".mpg";
    {
        std::ifstream clip(clipPath, std::ios::binary);
        std::string head(200000, '\0');
        clip.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(sparse, std::ios::binary).write(head.data(), clip.gcount());
    }
    std::filesystem::resize_file(sparse, 4ULL << 30);
    return sparse;
}

TEST_F(MpvDeviceTest, AnOpenThatTakesTooLongFails)
{
    const std::string sparse = MakeSparseFile(Media("clip.mpg"));
    EXPECT_EQ(Send(OpenCommand(sparse)), "");
    EXPECT_FALSE(port_->LastError().empty());
    EXPECT_EQ(Send("status movie mode"), "");
    std::remove(sparse.c_str());
    // The device goes on with the next file.
    EXPECT_EQ(Send(kOpenClip), "");
    EXPECT_EQ(Send("status movie mode"), "stopped");
    EXPECT_TRUE(port_->LastError().empty());
}

// An open begun ahead returns at once and is ready once the file is
// loaded, failed or out of its time; the open then answers from where the
// load stands, within the one bound.
TEST_F(MpvDeviceTest, ABegunOpenHoldsNobodyAndItsOpenAnswersOnceReady)
{
    const std::string sparse = MakeSparseFile(Media("clip.mpg"));
    QElapsedTimer bound;
    bound.start();
    port_->BeginOpen(sparse);
    EXPECT_FALSE(port_->OpenReady()) << "the load has not even begun to probe";
    ASSERT_TRUE(WaitFor([&] { return port_->OpenReady(); }, 6000));
    // Not a speed goal: a second wait of the whole bound would show here.
    EXPECT_EQ(Send(OpenCommand(sparse)), "");
    EXPECT_LT(bound.elapsed(), 4500);
    EXPECT_NE(port_->LastError().find("took too long"), std::string::npos) << port_->LastError();
    std::remove(sparse.c_str());

    struct Case {
        const char* begun;
        const char* opened;
        bool abandoned;
        const char* destination; // nullptr: nothing open
    } const cases[] = {
        {"clip640.mpg", "clip640.mpg", false, "0 0 640 480"},
        {"clip640.mpg", "clip.mpg", false, "0 0 320 240"},
        {"missing.mpg", "missing.mpg", false, nullptr},
        {"notmedia.mpg", "notmedia.mpg", false, nullptr},
        {"clip640.mpg", nullptr, true, nullptr},
        {"clip640.mpg", "clip.mpg", true, "0 0 320 240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begun) + " begun, " + (c.opened ? c.opened : "nothing")
                     + " opened" + (c.abandoned ? " after letting it go" : ""));
        port_->BeginOpen(Media(c.begun));
        if (c.abandoned)
            port_->AbandonOpen();
        ASSERT_TRUE(WaitFor([&] { return port_->OpenReady(); }, 6000));
        if (c.opened)
            Send(OpenCommand(Media(c.opened)));
        if (!c.destination) {
            EXPECT_EQ(Send("status movie mode"), "");
            continue;
        }
        EXPECT_EQ(Send("where movie destination"), c.destination);
        EXPECT_EQ(Send("status movie position"), "0");
        Send("play movie");
        EXPECT_TRUE(WaitFor([&] { return Position() >= 200; }));
        Send("close movie");
    }
}

// A file loaded ahead of its open: the open of that file takes it over and
// is ready at once; another open, or letting it go, leaves only what was
// opened after it.
TEST_F(MpvDeviceTest, PreloadedFileIsTakenOverOnlyByItsOwnOpen)
{
    struct Case {
        const char* preload;
        bool drop;
        const char* open;        // nullptr: nothing is opened
        const char* destination; // after the open; nullptr: nothing open
    } const cases[] = {
        {"clip640.mpg", false, "clip640.mpg", "0 0 640 480"},
        {"clip640.mpg", false, "clip.mpg", "0 0 320 240"},
        {"clip640.mpg", true, nullptr, nullptr},
        {"clip640.mpg", true, "clip.mpg", "0 0 320 240"},
        {"notmedia.mpg", false, "notmedia.mpg", nullptr},
        {"missing.mpg", false, "clip.mpg", "0 0 320 240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preload) + (c.drop ? " dropped, " : ", ")
                     + (c.open ? c.open : "no open"));
        port_ = std::make_unique<MpvDevice>();
        port_->Preload(Media(c.preload));
        if (c.drop)
            port_->DropPreload();
        if (c.open)
            Send(OpenCommand(Media(c.open)));
        if (!c.destination) {
            EXPECT_EQ(Send("status movie mode"), "");
            continue;
        }
        EXPECT_EQ(Send("where movie destination"), c.destination);
        EXPECT_EQ(Send("status movie mode"), "stopped");
        EXPECT_EQ(Send("status movie position"), "0");
        EXPECT_NEAR(std::atoi(Send("status movie length").c_str()), 2980, 20);
        Send("play movie");
        EXPECT_TRUE(WaitFor([&] { return Position() >= 200; }));
    }
}

TEST_F(MpvDeviceTest, FramesArriveInThePictureWindow)
{
    auto window = std::make_unique<PictureWindow>();
    window->resize(320, 240);
    Send(kOpenClip);
    Send("set movie time format frames");
    EXPECT_EQ(Send("window movie handle " + std::to_string(window->Handle())), "");
    const QRect strip(0, 200, 320, 40);

    // A paused device shows each frame it is sent to.
    for (int frame : {10, 37, 0, 74, 1, 49, 73, 24}) {
        SCOPED_TRACE(frame);
        Send("seek movie to " + std::to_string(frame));
        EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(window->Picture(), strip) == frame; }))
            << "shows frame " << FrameNumberIn(window->Picture(), strip);
    }

    // The strip alone, stretched into a smaller rectangle; black around it.
    Send("seek movie to 37");
    Send("put movie source at 0 200 320 40");
    Send("put movie destination at 10 20 160 100");
    EXPECT_EQ(Send("where movie destination"), "10 20 160 100");
    const QRect stretched(10, 20, 160, 100);
    EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(window->Picture(), stretched) == 37; }));
    EXPECT_EQ(qGray(window->Picture().pixel(5, 5)), 0);
    EXPECT_EQ(qGray(window->Picture().pixel(200, 200)), 0);
    // A rejected crop keeps the one before.
    Send("put movie source at 0 0 0 240");
    Send("seek movie to 38");
    EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(window->Picture(), stretched) == 38; }));

    // Frames keep coming while playing.
    const quint64 before = window->FramesPresented();
    Send("play movie from 0");
    EXPECT_TRUE(WaitFor([&] { return window->FramesPresented() >= before + 5; }));

    // Without a picture window nothing is shown; a closed window is no harm.
    Send("window movie handle default");
    EXPECT_TRUE(WaitFor([&] { return AllBlack(window->Picture()); }));
    Send("window movie handle " + std::to_string(window->Handle()));
    const qulonglong handle = window->Handle();
    window.reset();
    EXPECT_TRUE(WaitFor([&] { return Position() >= 60; }));
    EXPECT_EQ(Send("window movie handle " + std::to_string(handle)), "");
}

TEST_F(MpvDeviceTest, SeeksAskedInQuickSuccessionEndOnTheLastWithFewerSent)
{
    // As a knob dragged across the bar asks: many targets, none waited for.
    auto window = std::make_unique<PictureWindow>();
    window->resize(320, 240);
    Send(kOpenClip);
    Send("set movie time format frames");
    Send("window movie handle " + std::to_string(window->Handle()));
    const unsigned long long before = port_->SeeksSent();
    for (int frame = 10; frame < 50; ++frame) {
        Send("seek movie to " + std::to_string(frame));
        // The device answers for the newest target at once.
        ASSERT_EQ(Position(), frame);
    }
    const QRect strip(0, 200, 320, 40);
    EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(window->Picture(), strip) == 49; }))
        << "shows frame " << FrameNumberIn(window->Picture(), strip);
    const unsigned long long sent = port_->SeeksSent() - before;
    EXPECT_GE(sent, 1u);
    EXPECT_LT(sent, 40u);
    // Playing on from a target works the same way.
    Send("play movie from 20");
    EXPECT_TRUE(WaitFor([&] { return Position() > 25; }));
}

TEST_F(MpvDeviceTest, FramesKeepComingWithoutAPictureWindow)
{
    Send(kOpenClip);
    Send("play movie");
    // Frames nobody takes would hold each one up for 200 ms, 15 s for the
    // clip; taken, it plays through in its 3 s.
    EXPECT_TRUE(WaitFor([&] { return Send("status movie mode") == "stopped"; }, 10000));
}

TEST_F(MpvDeviceTest, TracesEveryCommandWithItsReply)
{
    const std::string log = ::testing::TempDir() + "mci_trace_" + std::to_string(getpid()) + ".log";
    std::remove(log.c_str());
    setenv("QUENBY_MCI_LOG", log.c_str(), 1);
    port_ = std::make_unique<MpvDevice>();
    unsetenv("QUENBY_MCI_LOG");

    Send(kOpenClip);
    Send("status movie time format", 5);
    Send("status movie mode");
    Send("bogus movie");
    Send("open \"/media/two\nlines\tand\\.mpg\" type mpegvideo alias movie");
    port_.reset();

    std::ifstream file(log, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::remove(log.c_str());
    EXPECT_EQ(text.str(),
              kOpenClip
                  + "\t\n"
                    "status movie time format\tmill\n"
                    "status movie mode\tstopped\n"
                    "bogus movie\t\n"
                    // One line per command, whatever the name holds.
                    "open \"/media/two\\nlines\\tand\\\\.mpg\" type mpegvideo alias movie\t\n");
}

} // namespace
