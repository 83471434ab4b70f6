/*
 * Runs OpenCurrentEntry against a recording device and a recording host, then checks the exact
 * sequence of commands and host calls it makes and the player state it leaves. The port answers
 * some commands from fixed replies and others from per-command queues that are used up in order.
 * Any test that opens a second time therefore refills the queued time-format and length answers
 * first. Host calls go into the same command list with a "host: " prefix, so device steps and
 * window steps appear in one vector in the order they happened. The last tests run against the
 * real libmpv device and the title-line formatters.
 */
#include "platform/mpv_device.h"
#include "playback/open_entry.h"
#include "support/recording_device.h"
#include "support/test_media.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Records what the open asks of the windows into the device's command list,
// so the order of both shows in one sequence.
struct RecordingHost : OpenHost {
    // Not owned: the port must outlive the host. line1 and line2 keep only the last pair passed to
    // RenderTitleText.
    RecordingPort* port;
    std::string line1, line2;
    explicit RecordingHost(RecordingPort* p) : port(p) {}
    void Note(const std::string& what) { port->commands.push_back("host: " + what); }
    // The fixed handles, 77 windowed and 88 full screen, let tests tell which window a "window
    // movie handle" command attached.
    unsigned long long VideoWindowHandle(bool fullScreen) override { return fullScreen ? 88 : 77; }
    void PlaceBarAtBottom() override { Note("bar to bottom"); }
    void LoadIndex() override { Note("load index"); }
    void LoadTitles() override { Note("load titles"); }
    void LayoutVideo() override { Note("layout"); }
    void RenderTitleText(const std::string& a, const std::string& b) override
    {
        line1 = a;
        line2 = b;
        Note("title text");
    }
    void SetBarTopMost(bool topMost) override { Note(topMost ? "top-most" : "not top-most"); }
    // Records nothing, so editor marking never appears in the expected sequences.
    void MarkEditorCurrent(int) override {}
    void FocusControlTarget() override { Note("focus"); }
};

struct OpenEntryTest : RecordingDevice<RecordingHost> {
    const QString startFolder = QDir::currentPath();

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A device that opened the file: native size and both lengths, asked
        // for with the time format switched to frames and back.
        port.replies["where movie destination"] = "0 0 320 240";
        // Traced through one open: the format is asked (milliseconds), frames is set, the length
        // is asked (75), the format is asked (frames), milliseconds is set, the length is asked
        // (3000), and the format is asked again (milliseconds).
        port.queued["status movie time format"] = {"milliseconds", "frames", "milliseconds"};
        port.queued["status movie length"] = {"75", "3000"};
    }
    void Open() { OpenCurrentEntry(state, device, host); }
};

TEST_F(OpenEntryTest, WindowedOpenRunsEveryStepInOrderAndPlays)
{
    // The folder and file names carry spaces, so the open command must quote the whole path. The
    // 300 bytes come back as fileSize.
    const std::string path = MakeFile("folder with blanks/clip one.mpg", std::string(300, 'x'));
    list.AddSorted(path);
    state.transport.mediaClosed = true;
    Open();

    // The old media is stopped, detached and closed before the open. After the open the mode is
    // checked, the media is stopped, window 77 is attached, the native size is read and both
    // lengths are taken. Play comes only after the host has loaded the index and titles and laid
    // out the video.
    const std::vector<std::string> expected = {
        "stop movie",
        "window movie handle default",
        "close movie",
        "open \"" + path + "\" type mpegvideo alias movie",
        "status movie mode",
        "stop movie",
        "window movie handle 77",
        "where movie destination",
        "status movie time format",
        "set movie time format frames",
        "status movie length",
        "status movie time format",
        "set movie time format milliseconds",
        "status movie length",
        "status movie time format",
        "host: load index",
        "host: load titles",
        "host: layout",
        "play movie",
        "host: title text",
        "host: focus",
    };
    EXPECT_EQ(port.commands, expected);

    EXPECT_EQ(state.media.currentPath, path);
    // The folder keeps its trailing slash: substr runs through the last '/'.
    EXPECT_EQ(state.settings.currentFolder, path.substr(0, path.rfind('/') + 1));
    EXPECT_EQ(state.media.extensionText, ".mpg");
    EXPECT_EQ(state.media.fileSize, 300);
    EXPECT_EQ(state.video.videoWidth, 320);
    EXPECT_EQ(state.video.videoHeight, 240);
    EXPECT_EQ(state.media.lengthFrames, 75);
    EXPECT_EQ(state.media.lengthMs, 3000);
    EXPECT_EQ(state.transport.timeFormatMs, TimeFormat::kMilliseconds);
    EXPECT_EQ(state.transport.mediaClosed, 0);
    EXPECT_EQ(state.transport.paused, 0);
    EXPECT_EQ(state.bar.seekDrag, KnobDrag::kNone);
    EXPECT_EQ(state.tick.loadBusy, 0);
    EXPECT_EQ(state.media.isMp3, 0);
    EXPECT_EQ(state.bar.titleScrollX, -141);
    EXPECT_EQ(state.bar.titleScrollStarted, 0);
    // No tag: both lines are the name with the length.
    EXPECT_EQ(host.line1, " clip one.mpg  <0:00:03> |");
    EXPECT_EQ(host.line2, host.line1);
    // The open names the whole path; the process stays in its own folder.
    EXPECT_EQ(QDir::currentPath(), startFolder);

    // What the device has to tell (a decoder missing) follows the name on
    // both lines, at the one open it came with.
    port.notice = "放送字幕の表示には libavcodec-extra が要ります";
    port.queued["status movie time format"] = {"milliseconds", "frames", "milliseconds"};
    port.queued["status movie length"] = {"75", "3000"};
    // The queues were emptied by the first open and must be refilled for this one.
    Open();
    EXPECT_EQ(host.line1,
              " clip one.mpg  <0:00:03> | 放送字幕の表示には libavcodec-extra が要ります |");
    EXPECT_EQ(host.line2, host.line1);
    port.queued["status movie time format"] = {"milliseconds", "frames", "milliseconds"};
    port.queued["status movie length"] = {"75", "3000"};
    // The notice was not set again, and this open shows the plain line. So a notice belongs only
    // to the open it came with.
    Open();
    EXPECT_EQ(host.line1, " clip one.mpg  <0:00:03> |");
}

TEST_F(OpenEntryTest, ResetsTheFileStateAndPullsTheIndexBackIntoTheList)
{
    list.AddSorted(MakeFile("a.mpg", "a"));
    list.AddSorted(MakeFile("b.mpg", "b"));
    // Index 9 is outside a two-entry list. The open brings it back to 1, the last entry, and opens
    // that file.
    state.list.currentIndex = 9;
    state.transport.abRepeatState = AbRepeat::kLooping;
    state.transport.abPointAMs = 1200;
    state.points.indexModified = true;
    state.transport.searchLevel = 5;
    state.list.selectionPending = true; // NEXT while stopped, then any open
    Open();
    EXPECT_FALSE(state.list.selectionPending);
    EXPECT_EQ(state.list.currentIndex, 1);
    EXPECT_EQ(state.list.playListCount(), 2);
    EXPECT_EQ(state.media.currentPath, list.At(1));
    EXPECT_EQ(state.transport.abRepeatState, AbRepeat::kOff);
    EXPECT_EQ(state.transport.abPointAMs, 0);
    EXPECT_EQ(state.points.indexModified, 0);
    EXPECT_EQ(state.transport.searchLevel, 0);
}

TEST_F(OpenEntryTest, AnEmptyListOnlyClosesTheDevice)
{
    state.tick.loadBusy = false;
    Open();
    // With nothing to open, only close and focus happen: no stop, no window handle change and no
    // open.
    EXPECT_EQ(port.commands, (std::vector<std::string>{"close movie", "host: focus"}));
    EXPECT_EQ(state.transport.mediaClosed, 1);
    EXPECT_EQ(state.tick.loadBusy, 0);
}

// In these cases each destination is centred on the screen with 20 added to y. For example, mode 3
// on 1000x800 gives 960x720 at ((1000-960)/2, (800-720)/2+20) = (20, 60). Mode 2 doubles 320x240
// to 640x480 when the screen fits it, and otherwise keeps the native size. Mode 0 keeps the stored
// destination 7,8,9,10, shifted to y 28.
TEST_F(OpenEntryTest, FullScreenDestinationFollowsTheSizeMode)
{
    struct Case {
        int mode, screenW, screenH;
        const char* put; // nullptr: no destination change (mode 0)
    } cases[] = {
        {2, 640, 480, "put movie destination at 0 20 640 480"},
        {2, 639, 480, "put movie destination at 159 140 320 240"},
        {3, 1000, 800, "put movie destination at 20 60 960 720"},
        // Not even the native size fits: as large as fits, as mode 4.
        {1, 300, 200, "put movie destination at 16 20 266 199"},
        {4, 1024, 768, "put movie destination at 0 20 1024 768"},
        {4, 1280, 1024, "put movie destination at 0 52 1280 960"},
        {5, 800, 600, "put movie destination at 0 20 800 600"},
        {9, 800, 600, "put movie destination at 0 20 800 600"},
        {0, 800, 600, "put movie destination at 7 28 9 10"},
    };
    const std::string path = MakeFile("clip.mpg", "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.put);
        PlayerState fresh;
        state = fresh;
        port.commands.clear();
        port.queued["status movie time format"] = {"milliseconds", "frames", "milliseconds"};
        port.queued["status movie length"] = {"75", "3000"};
        list.Clear();
        list.AddSorted(path);
        state.windows.fullScreen = true;
        state.settings.fullScreenSizeMode = c.mode;
        state.video.screenWidth = c.screenW;
        state.video.screenHeight = c.screenH;
        state.video.destX = 7, state.video.destY = 8, state.video.destWidth = 9,
        state.video.destHeight = 10;
        // The window is detached a second time before handle 88 is attached. Play is then left to
        // the full-screen layout.
        Open();

        const auto& cmd = port.commands;
        ASSERT_GE(cmd.size(), 10u);
        EXPECT_EQ(std::vector<std::string>(cmd.begin(), cmd.begin() + 10),
                  (std::vector<std::string>{
                      "stop movie", "window movie handle default", "close movie",
                      "open \"" + path + "\" type mpegvideo alias movie", "status movie mode",
                      "stop movie", "window movie handle default", "window movie handle 88",
                      "where movie destination", c.put}));
        // Play starts with the full-screen layout, not here.
        EXPECT_EQ(std::count(cmd.begin(), cmd.end(), "play movie"), 0);
        EXPECT_EQ(state.transport.mediaClosed, 0);
        if (c.mode == 0) {
            // Only in mode 0 are the scaled video sizes checked: 160x120, half of 320x240.
            EXPECT_EQ(state.video.videoScaledWidth, 160);
            EXPECT_EQ(state.video.videoScaledHeight, 120);
        }
    }
}

TEST_F(OpenEntryTest, TheDesktopSizeStepSendsThePictureFromAMinimisedStart)
{
    list.AddSorted(MakeFile("clip.mpg", "x"));
    // Size index 6 adds a step that asks for a minimised default window. That step must be
    // followed at once by handle 77, the bar moving to the bottom and a new size query.
    state.settings.videoSizeIndex = 6;
    Open();
    const auto& cmd = port.commands;
    auto at = std::find(cmd.begin(), cmd.end(), "window movie handle default state minimized");
    ASSERT_NE(at, cmd.end());
    EXPECT_EQ(*(at + 1), "window movie handle 77");
    EXPECT_EQ(*(at + 2), "host: bar to bottom");
    EXPECT_EQ(*(at + 3), "where movie destination");
}

TEST_F(OpenEntryTest, KeepsTheBarInItsZOrderBand)
{
    struct Case {
        int alwaysOnTop, minimizeState;
        std::vector<std::string> calls;
    } cases[] = {
        {1, 0, {"host: not top-most", "host: top-most"}},
        {0, 0, {}},
        {0, 2, {"host: top-most", "host: not top-most"}},
        {1, 3, {"host: top-most"}},
        {1, 1, {}},
    };
    // Each case lists, in order, only the host calls that mention top-most. An empty list means
    // the open never touched the bar's z-order for that pair of alwaysOnTop and minimizeState.
    const std::string path = MakeFile("clip.mpg", "x");
    for (const Case& c : cases) {
        port.commands.clear();
        port.queued["status movie time format"] = {"milliseconds", "frames", "milliseconds"};
        list.Clear();
        list.AddSorted(path);
        state.settings.alwaysOnTop = c.alwaysOnTop;
        state.windows.minimizeState = static_cast<Minimize>(c.minimizeState);
        Open();
        std::vector<std::string> calls;
        for (const auto& cmd : port.commands)
            if (cmd.find("top-most") != std::string::npos)
                calls.push_back(cmd);
        EXPECT_EQ(calls, c.calls) << c.alwaysOnTop << "," << c.minimizeState;
    }
}

// Builds a 128-byte ID3v1 block. It starts with "TAG", the title is padded with zero bytes so the
// artist starts at byte 33 (3 + 30), and the whole block is padded with zeros to 128.
std::string Tag(const std::string& title, const std::string& artist)
{
    std::string tag = "TAG" + title;
    tag.resize(33, '\0');
    tag += artist;
    tag.resize(128, '\0');
    return tag;
}

TEST_F(OpenEntryTest, Mp3FilesShowTheirBitRateAndTheirTag)
{
    // MPEG-1 Layer III, bit rate index 9 (128 kbit/s), 44 kHz, after some junk.
    std::string mp3 = std::string(40, '\0') + "\xFF\xFB\x90\x00" + std::string(2000, '\x55');
    // The upper-case extension still counts as MP3. The tag is appended after the frame data,
    // where the end-of-file tag is read from.
    list.AddSorted(MakeFile("song.MP3", mp3 + Tag("Title", "Artist")));
    Open();
    EXPECT_EQ(state.media.isMp3, 1);
    EXPECT_EQ(state.media.bitrateKbps, 128);
    EXPECT_EQ(state.media.sampleRateKhz, 44);
    EXPECT_EQ(host.line2, " Title ： Artist  |");

    // No sync word: still an MP3, the digits keep what they showed.
    list.Clear();
    // The bit rate and sample rate are not reset when no header is found, so 128 and 44 carry over
    // from the previous file.
    list.AddSorted(MakeFile("nosync.mp3", std::string(3000, '\x11')));
    port.queued["status movie time format"] = {"milliseconds", "frames", "milliseconds"};
    Open();
    EXPECT_EQ(state.media.isMp3, 1);
    EXPECT_EQ(state.media.bitrateKbps, 128);
    EXPECT_EQ(state.media.sampleRateKhz, 44);

    // Another extension is not looked into.
    list.Clear();
    list.AddSorted(MakeFile("clip.mpg", mp3));
    port.queued["status movie time format"] = {"milliseconds", "frames", "milliseconds"};
    Open();
    EXPECT_EQ(state.media.isMp3, 0);
}

TEST_F(OpenEntryTest, AFileThatCannotBeReadIsStillOpenedOnTheDevice)
{
    // The stale 1234 stays because the missing file has no size to read. The device is still asked
    // to open it.
    state.media.fileSize = 1234;
    const std::string path = dir.path().toStdString() + "/missing.mp3";
    list.AddSorted(path);
    Open();
    EXPECT_EQ(state.media.fileSize, 1234);
    EXPECT_EQ(state.media.isMp3, 0); // nothing of the file could be looked at
    EXPECT_NE(std::find(port.commands.begin(), port.commands.end(),
                        "open \"" + path + "\" type mpegvideo alias movie"),
              port.commands.end());
}

// An entry whose folder is gone must not open a file of the same name from
// the deepest folder that still exists.
TEST_F(OpenEntryTest, AnEntryInAFolderThatIsGoneNeverOpensAFileOfTheSameNameNearer)
{
    // The decoy sits where dropping the missing "gone" folder would lead, at decoy/x.mpg. Exactly
    // one open must be sent, with the full path that names the gone folder.
    MakeFile("decoy/x.mpg", "decoy");
    const std::string gone = dir.path().toStdString() + "/decoy/gone/x.mpg";
    list.AddSorted(gone);
    Open();
    std::vector<std::string> opens;
    for (const std::string& command : port.commands)
        if (command.rfind("open ", 0) == 0)
            opens.push_back(command);
    EXPECT_EQ(opens, std::vector<std::string>{"open \"" + gone + "\" type mpegvideo alias movie"});
}

TEST_F(OpenEntryTest, OnTheRealDeviceAnEntryInAFolderThatIsGoneFailsToOpen)
{
    ASSERT_FALSE(TestMedia().empty()) << "QUENBY_TEST_MEDIA is not set";
    const std::string decoy = dir.path().toStdString() + "/decoy/x.mpg";
    QDir().mkpath(dir.path() + "/decoy");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(TestMedia() + "/clip.mpg"),
                            QString::fromStdString(decoy)));
    MpvDevice mpv;
    // The real libmpv device is wrapped by MediaDevice over the same state. The failed open leaves
    // lengthMs at 0, and an empty mode reply means nothing is open.
    MediaDevice realDevice(state, mpv);
    QuietHost quiet;
    list.AddSorted(dir.path().toStdString() + "/decoy/gone/x.mpg");
    OpenCurrentEntry(state, realDevice, quiet);
    EXPECT_EQ(state.media.lengthMs, 0);
    EXPECT_EQ(mpv.send("status movie mode", 256), ""); // nothing open, nothing playing
}

TEST(TitleText, LinesShowTheLengthAndTheTag)
{
    // 3725000 ms is 1 h 2 min 5 s, so the line reads <1:02:05>. 999 ms truncates to 0:00:00, and
    // 10 hours prints as 10 with no limit on the hour digits.
    EXPECT_EQ(TitleLine("a.mpg", 3725000), " a.mpg  <1:02:05> |");
    EXPECT_EQ(TitleLine("b.mpg", 999), " b.mpg  <0:00:00> |");
    EXPECT_EQ(TitleLine("c.mpg", 36000000), " c.mpg  <10:00:00> |");
    EXPECT_EQ(TagLine("T", "A"), " T ： A  |");
}

} // namespace
