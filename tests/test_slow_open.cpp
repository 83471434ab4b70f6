// An open whose file takes seconds to load (a slow disk, a network mount):
// the bar goes on being drawn and clicked meanwhile, POWER quits at once,
// and the device hears the same commands in the same order as from a device
// that opens at once. The device here is a stand-in whose load reports when
// the test says, so nothing depends on the speed of a disk.
#include "app/main_window.h"
#include "skin/bar_layout.h"
#include "support/player_home.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SlowPort : RecordingPort {
    bool slow = true;    // false: ready at once, like a device that opens at once
    bool loaded = false; // the load has reported
    bool abandoned = false;
    std::vector<std::string> begun;
    void BeginOpen(std::string_view name) override { begun.emplace_back(name); }
    bool OpenReady() override { return !slow || loaded; }
    void AbandonOpen() override { abandoned = true; }
};

// The commands with window handles made alike: each bar has windows of its own.
std::vector<std::string> Alike(std::vector<std::string> commands)
{
    const std::string handle = "window movie handle ";
    for (std::string& command : commands)
        if (command.rfind(handle, 0) == 0 && command.find("default") == std::string::npos)
            command = handle + "N";
    return commands;
}

struct SlowOpenTest : PlayerHome {
    SlowPort slowPort;
    std::unique_ptr<MainWindow> window;
    std::string clip;

    void SetUp() override
    {
        PlayerHome::SetUp();
        clip = HomeFile("clip.mpg");
        std::ofstream(clip) << std::string(4000, 'x');
        slowPort.replies["where movie destination"] = "0 0 320 240";
        slowPort.replies["status movie length"] = "3000";
        window = std::make_unique<MainWindow>(state, slowPort, keys, waveOut,
                                              std::vector<std::string>{"quenby", clip});
        window->InitDialog();
        window->Tick().Timer()->stop(); // the test beats the tick itself
    }
    void TearDown() override
    {
        window.reset();
        PlayerHome::TearDown();
    }
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            window->Tick().OnTimer();
    }
    bool OpenSent() const
    {
        for (const std::string& command : slowPort.commands)
            if (command.rfind("open ", 0) == 0)
                return true;
        return false;
    }
    void Click(const bar::Control& control)
    {
        const bar::Rect r = control.hit.OnPanel();
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          QPoint(r.x + r.width / 2, r.y + r.height / 2));
    }
};

TEST_F(SlowOpenTest, TheBarIsDrawnAndClickedWhileTheFileLoads)
{
    Tick(); // the start: the file named starts loading
    ASSERT_EQ(slowPort.begun, std::vector<std::string>{clip});
    EXPECT_TRUE(state.tick.openPending);
    EXPECT_TRUE(state.tick.loadBusy);
    EXPECT_FALSE(OpenSent());

    // A click on REPEAT shows on its lamp within a few beats of the tick.
    Tick(6);
    const QImage before = window->Tick().Frame();
    const bool repeat = state.settings.repeatMode;
    Click(bar::kRepeat);
    Tick(6);
    EXPECT_NE(state.settings.repeatMode, repeat);
    EXPECT_NE(window->Tick().Frame(), before);
    EXPECT_FALSE(OpenSent()) << "nothing acts on the file before it is loaded";

    // Loaded: the open goes on from where it waited, and the file plays.
    slowPort.loaded = true;
    Tick();
    EXPECT_TRUE(OpenSent());
    EXPECT_FALSE(state.tick.openPending);
    EXPECT_FALSE(state.tick.loadBusy);
    EXPECT_FALSE(state.transport.mediaClosed);
    EXPECT_EQ(state.media.lengthMs, 3000);
}

// What comes during the load for the device (a drop, the knob let go, a
// paused frame step) is not thrown away nor sent to a device between two
// files: it waits for the open.
TEST_F(SlowOpenTest, ADropAndTheKnobDuringTheLoadWaitForTheOpen)
{
    const std::string other = HomeFile("other.mpg");
    std::ofstream(other) << std::string(4000, 'y');
    Tick();
    ASSERT_TRUE(state.tick.openPending);
    state.requests.bar.knobMoved = true;
    state.bar.positionBarLength = 100;
    state.bar.positionKnobX = 50;
    window->TakeDrop({other});
    Tick(3);
    EXPECT_FALSE(OpenSent());
    const auto moves = [&] {
        return std::count_if(
            slowPort.commands.begin(), slowPort.commands.end(), [](const std::string& c) {
                return c.rfind("seek movie to", 0) == 0 || c.rfind("play movie from", 0) == 0;
            });
    };
    EXPECT_EQ(moves(), 0) << "nothing moves in a device between two files";
    EXPECT_EQ(state.list.entries.At(0), clip) << "the list is replaced only after the open";

    slowPort.loaded = true;
    Tick(2);
    EXPECT_TRUE(OpenSent());
    EXPECT_EQ(moves(), 1) << "the knob's place, once the file is open";
    QCoreApplication::processEvents(); // the drop comes as if made now
    EXPECT_EQ(slowPort.begun, (std::vector<std::string>{clip, other}));
    EXPECT_EQ(state.list.playListCount(), 1);
    EXPECT_EQ(state.list.entries.At(0), other);
}

TEST_F(SlowOpenTest, PowerDuringTheLoadQuitsAtOnce)
{
    Tick();
    ASSERT_TRUE(state.tick.openPending);
    window->show();
    Click(bar::kPower);
    Tick();
    EXPECT_TRUE(slowPort.abandoned);
    EXPECT_FALSE(window->isVisible()) << "the quit waited for the load";
    EXPECT_FALSE(OpenSent());
    EXPECT_FALSE(state.tick.openPending);
}

TEST_F(SlowOpenTest, TheDeviceHearsWhatADeviceThatOpensAtOnceHears)
{
    // The same start, on a device that opens at once.
    std::vector<std::string> atOnce;
    {
        PlayerState other;
        SlowPort port;
        port.slow = false;
        port.replies = slowPort.replies;
        MainWindow bar(other, port, keys, waveOut, std::vector<std::string>{"quenby", clip});
        bar.InitDialog();
        bar.Tick().Timer()->stop();
        bar.Tick().OnTimer(); // the start, the whole open in it
        atOnce = port.commands;
    }
    Tick(); // the start, the load begun
    slowPort.loaded = true;
    Tick(); // the rest of the open
    ASSERT_TRUE(OpenSent());
    EXPECT_EQ(Alike(slowPort.commands), Alike(atOnce));
}

} // namespace
