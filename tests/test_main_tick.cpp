#include "app/main_window.h"
#include "platform/key_state.h"
#include "platform/wave_out.h"
#include "playback/index_points.h"
#include "skin/skin_image.h"
#include "skin/video_window.h"
#include "support/player_home.h"

#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

struct MainTickTest : PlayerHome {
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        PlayerHome::SetUp();
        port.replies["where movie destination"] = "0 0 320 240";
        port.replies["status movie time format"] = "milliseconds";
        port.replies["status movie length"] = "3000";
    }
    void TearDown() override
    {
        window.reset();
        PlayerHome::TearDown();
    }

    std::string Read(const char* name) const
    {
        std::ifstream in(HomeFile(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string MakeMedia(const std::string& relative)
    {
        const std::string path = home.path().toStdString() + "/" + relative;
        QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
        std::ofstream(path) << "media";
        return path;
    }
    void Start(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "quenby");
        window = std::make_unique<MainWindow>(state, port, keys, waveOut, arguments);
        window->Tick().Timer()->stop(); // the test drives the ticks
        window->InitDialog();
        window->Tick().OnTimer(); // the first tick does the start-up work
    }
    // One main tick, whatever the divider: the timer ticks until its phase
    // comes round to the main tick.
    void MainTick()
    {
        do
            window->Tick().OnTimer();
        while (state.tick.tickPhase != 0);
    }
    bool Sent(const std::string& command) const
    {
        return std::find(port.commands.begin(), port.commands.end(), command)
               != port.commands.end();
    }
    std::vector<std::string> Opens() const
    {
        std::vector<std::string> opens;
        for (const auto& c : port.commands)
            if (c.rfind("open ", 0) == 0)
                opens.push_back(c);
        return opens;
    }
};

TEST_F(MainTickTest, ACommandLinePathWithBlanksOpensAsOneEntryAndReplacesTheLastList)
{
    const std::string path = MakeMedia("my films/name with spaces.mpg");
    std::ofstream(HomeFile("QB01.hen")) << "/elsewhere/a.mpg\r\n/elsewhere/b.mpg\r\n";
    // The shell split the unquoted path into three arguments.
    Start({path.substr(0, path.find(" with")), "with", "spaces.mpg"});

    EXPECT_EQ(state.tick.firstTickDone, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" ◎ Quenby PRO"));
    QRegion shape(0, 0, 406, 88);
    shape += QRegion(22, 88, 362, 2);
    shape += QRegion(22, 90, 65, 3);
    shape += QRegion(319, 90, 65, 3);
    EXPECT_EQ(window->mask(), shape);
    EXPECT_EQ(window->List().Entries(), std::vector<std::string>{path}); // last list not read
    EXPECT_EQ(Opens(),
              std::vector<std::string>{"open \"" + path + "\" type mpegvideo alias movie"});
    EXPECT_TRUE(Sent("play movie"));
    EXPECT_EQ(state.transport.mediaClosed, 0);

    state.requests.shared.quit = true;
    MainTick();
    EXPECT_EQ(Read("QB01.hen"), path + "\r\n");
    EXPECT_EQ(port.commands.back(), "close movie");
}

TEST_F(MainTickTest, TheCommandLineKeepsTheOrderGivenAndPassesOverWhatIsNotThere)
{
    const std::string root = home.path().toStdString();
    const std::string b = MakeMedia("films/b.mkv"), a = MakeMedia("films/A.mp4");
    const std::string deep = MakeMedia("films/more/c.mpg");
    const std::string blanks = MakeMedia("films/two words.mp4");
    MakeMedia("films/notes.txt");
    const std::string list = MakeMedia("list.m3u");
    std::ofstream(list, std::ios::binary) << b << "\n" << a << "\n";
    using Entries = std::vector<std::string>;
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        Entries entries;
    } cases[] = {
        {"two files, in the order given", {b, a}, {b, a}},
        {"a folder: its media files in path order", {root + "/films"}, {a, b, deep, blanks}},
        {"a file, then a folder", {b, root + "/films/more"}, {b, deep}},
        {"a list file loads as a list", {list}, {b, a}},
        {"one not there: passed over", {a, "/films/b.mpg", b}, {a, b}},
        {"split at its blanks: joined, as it is there",
         {root + "/films/two", "words.mp4"},
         {blanks}},
        {"nothing there: the last list", {"/films/a.mpg", "/films/b.mpg"}, {"/elsewhere/x.mpg"}},
    };
    for (const auto& c : cases) {
        window.reset();
        state = PlayerState();
        std::ofstream(HomeFile("QB01.hen")) << "/elsewhere/x.mpg\r\n";
        Start(c.arguments);
        EXPECT_EQ(window->List().Entries(), c.entries) << c.what;
    }
}

// What is not there is said on standard error and on the title line, and
// passed over: the rest plays after the line has been read; with nothing
// there the last play list is kept.
std::vector<std::string> warnings;
void NoteWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warnings.push_back(text.toStdString());
}

TEST_F(MainTickTest, AMissingArgumentIsSaidAndPassedOver)
{
    std::ofstream(HomeFile("QB01.hen")) << "/elsewhere/a.mpg\r\n";
    const std::string good = MakeMedia("good.mkv");
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(NoteWarning);
    Start({good, "/films/gone.mp4"});
    qInstallMessageHandler(before);
    // (The test platform's own complaints aside.)
    warnings.erase(std::remove_if(warnings.begin(), warnings.end(),
                                  [](const std::string& w) {
                                      return w.find("command line") == std::string::npos;
                                  }),
                   warnings.end());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/films/gone.mp4"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("No such file"), std::string::npos) << warnings[0];
    EXPECT_EQ(window->List().Entries(), std::vector<std::string>{good});
    // The title says so from the LCD's left edge, and the good file opens
    // once it has been shown.
    EXPECT_TRUE(Opens().empty());
    EXPECT_EQ(state.bar.titleScrollX, 0);
    EXPECT_GT(state.bar.titleTextWidths[0], 0);
    EXPECT_FALSE(state.list.selectionPending); // which would leave the title window empty
    for (int tick = 0; tick < 200 && Opens().empty(); ++tick)
        MainTick();
    EXPECT_EQ(Opens(),
              std::vector<std::string>{"open \"" + good + "\" type mpegvideo alias movie"});
    EXPECT_FALSE(state.transport.mediaClosed);

    // Only what is not there: the last list, kept as it was.
    window.reset();
    state = PlayerState();
    port.commands.clear();
    Start({"/films/gone.mpg"});
    EXPECT_EQ(window->List().Entries(), std::vector<std::string>{"/elsewhere/a.mpg"});
    state.requests.shared.quit = true;
    MainTick();
    EXPECT_EQ(Read("QB01.hen"), "/elsewhere/a.mpg\r\n");
}

// A list named on the command line that gives nothing to play says so on the
// title line, which scrolls by once though the list is empty; the last play
// list is neither played nor replaced.
TEST_F(MainTickTest, ANamedListOfNothingToPlaySaysSoAndKeepsTheLastList)
{
    std::ofstream(HomeFile("QB01.hen")) << "/elsewhere/a.mpg\r\n";
    const std::string list = MakeMedia("vlc.m3u");
    std::ofstream(list, std::ios::binary) << "#EXTM3U\nhttp://a.example/s\nhttp://b.example/s\n";
    Start({list});
    EXPECT_EQ(state.list.playListCount(), 0);
    EXPECT_TRUE(Opens().empty());
    MainTick();
    EXPECT_TRUE(state.bar.emptyListShown);
    EXPECT_GT(state.bar.titleTextWidths[0], 100); // printed and measured
    for (int tick = 0; tick < 10; ++tick)
        MainTick();
    const int scrolled = state.bar.titleScrollX;
    for (int tick = 0; tick < 10; ++tick)
        MainTick();
    EXPECT_GT(state.bar.titleScrollX, scrolled);
    // Once by, its beginning stands at the left edge and the tick may rest.
    for (int tick = 0; tick < 4000 && state.bar.emptyListShown; ++tick)
        MainTick();
    EXPECT_FALSE(state.bar.emptyListShown);
    EXPECT_EQ(state.bar.titleScrollX, 0);
    MainTick();
    EXPECT_EQ(state.bar.titleScrollX, 0);
    state.requests.shared.quit = true;
    MainTick();
    EXPECT_EQ(Read("QB01.hen"), "/elsewhere/a.mpg\r\n");
}

TEST_F(MainTickTest, ARelativeCommandLineIsTakenFromTheStartingFolder)
{
    MakeMedia("here/clip.mpg");
    QDir::setCurrent(home.path() + "/here");
    Start({"clip.mpg"});
    EXPECT_EQ(window->List().At(0), QDir::currentPath().toStdString() + "/clip.mpg");
}

TEST_F(MainTickTest, WithoutCommandLineOrLastListTheListIsCreatedEmptyAndNothingOpens)
{
    Start({});
    EXPECT_TRUE(QFile::exists(QString::fromStdString(HomeFile("QB01.hen"))));
    EXPECT_EQ(Read("QB01.hen"), "");
    EXPECT_TRUE(Opens().empty());
    EXPECT_EQ(state.transport.mediaClosed, 1);
    EXPECT_EQ(state.list.playListCount(), 0);
}

TEST_F(MainTickTest, TheLastListIsLoadedInFileOrderAndPlayAtStartDecidesWhetherItPlays)
{
    const std::string b = MakeMedia("b.mpg"), a = MakeMedia("a.mpg");
    // A relative line is taken from the list file's own folder.
    std::ofstream(HomeFile("QB01.hen")) << b << "\r\n"
                                        << "relative.mpg\r\n"
                                        << a << "\r\n";
    state.settings.playAtStart = false; // written into the first settings file and kept
    Start({});
    EXPECT_EQ(window->List().Entries(), (std::vector<std::string>{b, HomeFile("relative.mpg"), a}));
    EXPECT_EQ(state.list.playListCount(), 3);
    EXPECT_EQ(static_cast<int>(state.list.shuffleOrder.size()), 3);
    EXPECT_TRUE(Opens().empty());
    EXPECT_EQ(state.transport.mediaClosed, 1);

    PlayerState fresh;
    state = fresh;
    port.commands.clear();
    QFile::remove(QString::fromStdString(HomeFile("QB01.CFG"))); // play at start again
    Start({});
    EXPECT_EQ(Opens(), std::vector<std::string>{"open \"" + b + "\" type mpegvideo alias movie"});
}

// FULL and Alt+Enter with nothing open: no black screen, nothing at all.
TEST_F(MainTickTest, WithNothingOpenFullScreenDoesNothing)
{
    Start({});
    ASSERT_TRUE(state.transport.mediaClosed);
    state.windows.appActive = true;
    window->Windows().EnterFullScreen(); // FULL's release
    keys.Press(key::kAlt);
    keys.Press(key::kEnter);
    MainTick();
    keys.Release(key::kEnter);
    keys.Release(key::kAlt);
    MainTick();
    EXPECT_FALSE(state.windows.fullScreen);
    EXPECT_EQ(window->Windows().FullScreen(), nullptr);
    EXPECT_FALSE(state.tick.loadBusy);
}

TEST_F(MainTickTest, TheVolumeIsReadAsALevelAndWrittenBackUnchanged)
{
    waveOut.SetVolume(0x80008000u);
    Start({});
    EXPECT_EQ(waveOut.GetVolume(), 0x80008000u);
    EXPECT_EQ(state.bar.volumeLevel, static_cast<int>(0x80008000u / 74051160u));
}

TEST_F(MainTickTest, TheVolumeIsKeptFromOneRunToTheNext)
{
    Start({});
    waveOut.SetVolume(0x30003000u);
    state.requests.shared.quit = true;
    MainTick();
    EXPECT_EQ(Read("QB01.vol"), "805318656\r\n");

    // The next run starts at that level, whatever the mixer had.
    window.reset();
    state = PlayerState();
    waveOut.SetVolume(0xFFFFFFFFu);
    Start({});
    EXPECT_EQ(waveOut.GetVolume(), 0x30003000u);
    EXPECT_EQ(state.bar.volumeLevel, static_cast<int>(0x30003000u / 74051160u));

    // A file that holds no volume leaves it as it is.
    for (const char* text : {"", "loud\r\n", "-5", "99999999999", "12 13"}) {
        window.reset();
        state = PlayerState();
        std::ofstream(HomeFile("QB01.vol"), std::ios::binary) << text;
        waveOut.SetVolume(0x10001000u);
        Start({});
        EXPECT_EQ(waveOut.GetVolume(), 0x10001000u) << text;
    }
}

TEST_F(MainTickTest, TheEndOfTheMediaLeavesTheEndCheckInBothTimeFormats)
{
    Start({MakeMedia("clip.mpg")});
    struct Case {
        int timeFormatMs;
        const char* position;
        int pendingBefore, pendingAfter, knob;
    } cases[] = {
        {1, "2999", 0, 0, 205},
        {1, "3000", 0, 66, 206},
        {1, "3500", 0, 66, 240},
        {0, "74", 0, 0, 203},
        {0, "75", 0, 66, 206},
        // A pending next entry is not replaced; the skin step then takes it.
        {1, "3000", 6, 0, 206},
    };
    port.replies["status movie mode"] = "playing"; // the end is seen, the device still busy
    for (const Case& c : cases) {
        state.transport.mediaClosed = false;
        state.media.lengthMs = 3000;
        state.media.lengthFrames = 75;
        state.transport.timeFormatMs = static_cast<TimeFormat>(c.timeFormatMs);
        state.requests.shared.action = static_cast<Action>(c.pendingBefore);
        port.replies["status movie position"] = c.position;
        MainTick();
        EXPECT_EQ(state.requests.shared.action, static_cast<Action>(c.pendingAfter))
            << c.timeFormatMs << " " << c.position;
        EXPECT_EQ(state.bar.positionKnobX, c.knob) << c.position;
        // In frames the position in milliseconds scales by the two lengths.
        if (c.timeFormatMs == 0 && c.pendingAfter == 66) {
            EXPECT_EQ(state.transport.positionMs, 3000);
        }
    }
}

TEST_F(MainTickTest, AFileThatHasEndedLeadsToTheNextEntry)
{
    const std::string a = MakeMedia("a.mpg"), b = MakeMedia("b.mpg");
    std::ofstream(HomeFile("QB01.hen")) << a << "\r\n" << b << "\r\n";
    Start({});
    state.settings.repeatMode = false;
    state.media.lengthMs = 3000;
    port.replies["status movie position"] = "3000";
    port.replies["status movie mode"] = "stopped";
    port.commands.clear();
    MainTick(); // the end is seen and the device asked
    EXPECT_EQ(state.requests.shared.action, Action::kNext);
    MainTick();
    EXPECT_EQ(Opens(), std::vector<std::string>{"open \"" + b + "\" type mpegvideo alias movie"});
    EXPECT_EQ(state.list.currentIndex, 1);
    // At the end of a list that does not repeat, the player stops.
    state.media.lengthMs = 3000;
    MainTick();
    MainTick();
    EXPECT_EQ(state.transport.mediaClosed, 1);
    EXPECT_EQ(state.list.currentIndex, 0);
    EXPECT_EQ(Opens().size(), 1u);
}

TEST_F(MainTickTest, ALengthOfZeroLeavesTheKnobAtTheStart)
{
    Start({MakeMedia("clip.mpg")});
    port.replies["status movie mode"] = "playing";
    for (int format : {0, 1}) {
        state.transport.mediaClosed = false;
        state.media.lengthMs = state.media.lengthFrames = 0;
        state.transport.timeFormatMs = static_cast<TimeFormat>(format);
        port.replies["status movie position"] = "0";
        MainTick();
        EXPECT_EQ(state.bar.positionKnobX, 0);
        EXPECT_EQ(state.requests.shared.action, Action::kEndOfMedia);
    }
}

TEST_F(MainTickTest, NoPollWhileClosedOrWhileTheKnobIsDragged)
{
    // The bar's time display asks once every composition; the tick's poll,
    // the one that moves the knob, asks once more.
    const auto positionQueries = [&] {
        const long count =
            std::count(port.commands.begin(), port.commands.end(), "status movie position");
        port.commands.clear();
        return count;
    };
    Start({});
    port.commands.clear();
    MainTick();
    EXPECT_EQ(positionQueries(), 1); // closed
    state.transport.mediaClosed = false;
    state.bar.seekDrag = KnobDrag::kFollowing;
    MainTick();
    EXPECT_EQ(positionQueries(), 1); // dragged
    state.bar.seekDrag = KnobDrag::kNone;
    MainTick();
    EXPECT_EQ(positionQueries(), 2); // neither: the poll asks
}

TEST_F(MainTickTest, SearchStepsStayWithinNineAndAreHeldBackAfterReturningToNormalSpeed)
{
    Start({MakeMedia("clip.mpg")});
    for (int i = 0; i < 15; ++i) {
        state.requests.bar.scrollStep = 1;
        MainTick();
    }
    EXPECT_EQ(state.transport.searchLevel, 9);

    state.transport.searchLevel = 1;
    state.requests.shared.searchStep = -1;
    port.commands.clear();
    MainTick();
    EXPECT_EQ(state.transport.searchLevel, 0);
    EXPECT_TRUE(Sent("play movie"));
    // Wheel steps within the next two main ticks are dropped.
    state.requests.bar.scrollStep = 1;
    MainTick();
    state.requests.bar.scrollStep = 1;
    MainTick();
    EXPECT_EQ(state.transport.searchLevel, 0);
    state.requests.bar.scrollStep = 1;
    MainTick();
    EXPECT_EQ(state.transport.searchLevel, 1);
}

TEST_F(MainTickTest, TheToggleEndsASearchOrSwitchesPlayAndPause)
{
    Start({MakeMedia("clip.mpg")});
    struct Case {
        int paused, searchLevel;
        const char* command;
    } cases[] = {{0, 3, "play movie"}, {1, -2, "pause movie"}, {0, 0, "pause movie"}};
    for (const Case& c : cases) {
        state.transport.paused = c.paused;
        state.transport.searchLevel = c.searchLevel;
        state.requests.shared.toggle = true;
        port.commands.clear();
        MainTick();
        EXPECT_TRUE(Sent(c.command)) << c.command;
        EXPECT_EQ(state.transport.searchLevel, 0);
        EXPECT_EQ(state.requests.shared.toggle, 0);
    }
}

// One press from stopped opens and plays (the middle button, the media
// controls' PlayPause, a click on the full-screen picture); an entry that
// will not open is counted once, and the list goes on to the next.
TEST_F(MainTickTest, OneToggleFromStoppedOpensAndPlaysAndPassesOverABadEntryOnce)
{
    const std::string bad = MakeMedia("a bad.mpg"), good = MakeMedia("b good.mpg");
    state.settings.playAtStart = false;
    Start({bad, good});
    ASSERT_TRUE(state.transport.mediaClosed); // as the start-up left it: closed
    ASSERT_FALSE(state.transport.paused);

    // The good one alone first: one toggle, open and play, never a pause.
    state.list.currentIndex = 1;
    port.commands.clear();
    state.requests.shared.toggle = true;
    MainTick();
    EXPECT_EQ(Opens(),
              std::vector<std::string>{"open \"" + good + "\" type mpegvideo alias movie"});
    EXPECT_TRUE(Sent("play movie"));
    EXPECT_FALSE(Sent("pause movie"));
    EXPECT_FALSE(state.transport.paused);
    EXPECT_FALSE(state.transport.mediaClosed);

    // Stopped again, on the bad one: it fails, once, and the good one opens.
    state.requests.shared.action = Action::kClose;
    MainTick();
    ASSERT_TRUE(state.transport.mediaClosed);
    state.list.currentIndex = 0;
    port.queued["status movie mode"] = {""}; // the first open fails
    port.commands.clear();
    state.requests.shared.toggle = true;
    MainTick();
    EXPECT_EQ(state.transport.unplayableInARow, 1);
    EXPECT_FALSE(Sent("play movie")) << "nothing is sent to a device that opened nothing";
    // The title shows the failure for two seconds of ticks first.
    for (int tick = 0; tick < 200 && Opens().size() < 2; ++tick)
        MainTick();
    EXPECT_EQ(Opens(),
              (std::vector<std::string>{"open \"" + bad + "\" type mpegvideo alias movie",
                                        "open \"" + good + "\" type mpegvideo alias movie"}));
    EXPECT_EQ(state.list.currentIndex, 1);
    EXPECT_FALSE(state.transport.mediaClosed);
    EXPECT_FALSE(state.transport.paused);
    const auto goodOpen = std::find(port.commands.begin(), port.commands.end(),
                                    "open \"" + good + "\" type mpegvideo alias movie");
    EXPECT_NE(std::find(goodOpen, port.commands.end(), "play movie"), port.commands.end());
}

TEST_F(MainTickTest, QuitClosesWritesTheListAndSettingsAndEndsTheDialog)
{
    const std::string a = MakeMedia("a.mpg"), b = MakeMedia("b.mpg");
    std::ofstream(HomeFile("QB01.hen")) << b << "\r\n" << a << "\r\n";
    state.settings.playAtStart = false;
    Start({});
    state.settings.windowX = 123;
    state.settings.repeatMode = false;
    state.requests.shared.quit = true;
    bool ended = false;
    QObject::connect(window.get(), &QDialog::finished,
                     [&](int result) { ended = result == QDialog::Accepted; });
    MainTick();
    EXPECT_TRUE(ended);
    EXPECT_EQ(Read("QB01.hen"), b + "\r\n" + a + "\r\n");
    const std::string settings = Read("QB01.CFG");
    EXPECT_NE(settings.find("=123\r\n"), std::string::npos);
    EXPECT_EQ(state.transport.mediaClosed, 1);
    EXPECT_TRUE(state.list.shuffleOrder.empty());
    EXPECT_EQ(window->Windows().Video(), nullptr);
}

TEST_F(MainTickTest, QuitEndsTheProgramEvenWhenTheListCannotBeWritten)
{
    Start({});
    QFile::remove(QString::fromStdString(HomeFile("QB01.hen")));
    QDir().mkdir(QString::fromStdString(HomeFile("QB01.hen"))); // a folder in the way
    bool ended = false;
    QObject::connect(window.get(), &QDialog::finished, [&](int) { ended = true; });
    state.requests.shared.quit = true;
    MainTick();
    EXPECT_TRUE(ended);
}

TEST_F(MainTickTest, CountDownsRunOncePerMainTick)
{
    Start({});
    state.list.backRepeatTimer = 2;
    state.points.indexBackTimer = 1;
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 3; ++i) {
        MainTick();
        seen.emplace_back(state.list.backRepeatTimer, state.points.indexBackTimer);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {0, -1}, {0, -1}}));
}

TEST_F(MainTickTest, APendingBackgroundReloadTakesTheNewFile)
{
    Start({});
    ASSERT_FALSE(window->Sheets().FromBackgroundFile());
    // A copy of the built-in sheet serves as the new background file.
    QDir().mkpath(home.path() + "/bg");
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/bitmaps/129.bmp"), home.path() + "/bg/mine.bmp"));
    state.settings.backgroundFile = "mine.bmp";
    state.requests.shared.reloadBackground = true;
    window->Tick().OnTimer();
    EXPECT_EQ(state.requests.shared.reloadBackground, 0);
    EXPECT_TRUE(window->Sheets().FromBackgroundFile());
}

TEST_F(MainTickTest, TheBarShowsTheSkinAndPowerQuits)
{
    Start({});
    MainTick();
    const QImage frame = window->Tick().Frame();
    ASSERT_EQ(frame.size(), QSize(407, 93));
    // The clean panel of the built-in sheet, pixel for pixel.
    SkinImage& sheet = window->Sheets().Source();
    for (auto [x, y] : {std::pair{0, 0}, {100, 40}, {300, 60}, {405, 92}}) {
        const std::uint8_t* p = sheet.PixelAddress(x, y);
        EXPECT_EQ(frame.pixel(x, y), qRgb(p[2], p[1], p[0])) << x << "," << y;
    }

    // POWER's rectangle, edges included: the press lights it, the release quits.
    for (QPoint at : {QPoint(16, 66), QPoint(53, 86)}) {
        state.requests.shared.quit = false;
        state.bar.buttonLitTicks[17] = 0;
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
        EXPECT_EQ(state.requests.shared.quit, 0) << at.x() << "," << at.y();
        EXPECT_EQ(state.bar.buttonLitTicks[17], 1);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
        EXPECT_EQ(state.requests.shared.quit, 1) << at.x() << "," << at.y();
    }
    state.requests.shared.quit = false;
    QTest::mousePress(window.get(), Qt::RightButton, {}, QPoint(30, 70));
    EXPECT_EQ(state.requests.shared.quit, 0);
}

TEST_F(MainTickTest, TheVideoWindowShowsThePictureSizeAndTakesTheMouseWhileTheBarRuns)
{
    Start({MakeMedia("clip.mpg")});
    VideoWindow* video = window->Windows().Video();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isVisible());
    EXPECT_EQ(video->size(), QSize(320, 240));
    EXPECT_TRUE(Sent("window movie handle " + std::to_string(video->Handle())));

    struct Presses : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::MouseButtonPress;
            return false;
        }
    } presses;
    video->installEventFilter(&presses);
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(video, Qt::LeftButton, {}, QPoint(10, 10));
        window->done(QDialog::Accepted);
    });
    window->exec(); // the bar runs modally, as in the program
    EXPECT_EQ(presses.count, 1);
}

// The bar's own events reach the mouse and the keyboard: a drag of the
// position knob seeks on the next timer tick, first thing, and Space, read
// on the next timer tick, pauses through the action step.
TEST_F(MainTickTest, TheBarsMouseAndKeysDriveThePlayer)
{
    Start({MakeMedia("clip.mpg")});
    MainTick();
    ASSERT_EQ(state.transport.mediaClosed, 0);
    ASSERT_EQ(state.transport.paused, 0);

    port.commands.clear();
    const int knobY = 6;
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(12 + 50 + 5, knobY));
    EXPECT_EQ(state.bar.seekDrag, KnobDrag::kFollowing);
    QMouseEvent move(QEvent::MouseMove, QPointF(12 + 50 + 5 + 103, knobY),
                     window->mapToGlobal(QPointF(12 + 50 + 5 + 103, knobY)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &move);
    EXPECT_EQ(state.bar.positionKnobX, 103);
    EXPECT_FALSE(Sent("play movie from 1500")); // the handler only asks
    window->Tick().OnTimer();
    EXPECT_TRUE(Sent("play movie from 1500")); // half of the 3000 ms the device reports
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(12 + 50 + 5 + 103, knobY));
    EXPECT_EQ(state.bar.seekDrag, KnobDrag::kNone);

    state.windows.appActive = true;
    keys.Press(key::kSpace); // Space counts while it is down
    MainTick();
    keys.Release(key::kSpace);
    MainTick();
    EXPECT_TRUE(Sent("pause movie"));
    EXPECT_EQ(state.transport.paused, 1);
}

// The counter display left from the last session counts frames from the
// start, not milliseconds under the FRAME mark.
// An arrow while playing moves one entry per press, however short the tap
// against the 30 ms polls; held, one more each time the hold of seven main
// ticks has run out.
TEST_F(MainTickTest, OneTapOfAnArrowMovesOneEntry)
{
    for (const char* name : {"1.mpg", "2.mpg", "3.mpg", "4.mpg", "5.mpg", "6.mpg"})
        MakeMedia(std::string("six/") + name);
    Start({home.path().toStdString() + "/six"});
    state.windows.appActive = true;
    MainTick();
    ASSERT_FALSE(state.transport.paused);

    // The timer ticks every 30 ms; a press and its release land between
    // them where the tap's wall time puts them.
    const struct {
        int key, tapMs, move;
    } taps[] = {{key::kRight, 10, +1}, {key::kRight, 30, +1}, {key::kRight, 100, +1},
                {key::kLeft, 10, -1},  {key::kLeft, 30, -1},  {key::kLeft, 100, -1}};
    for (const auto& tap : taps) {
        // The hold of the step before has run out.
        for (int tick = 0; tick < 10; ++tick)
            MainTick();
        state.list.backRepeatTimer = 30; // BACK past the start of the file
        const int before = state.list.currentIndex;
        const int pressAt = 5, releaseAt = pressAt + tap.tapMs;
        for (int t = 0; t <= 600; t += 30) {
            if (t >= pressAt && t - 30 < pressAt)
                keys.Press(tap.key);
            if (t >= releaseAt && t - 30 < releaseAt)
                keys.Release(tap.key);
            window->Tick().OnTimer();
        }
        EXPECT_EQ(state.list.currentIndex, before + tap.move)
            << "a tap of " << tap.tapMs << " ms on " << tap.key;
    }

    // Held over fifteen main ticks: the press, then two more.
    for (int tick = 0; tick < 10; ++tick)
        MainTick();
    const int before = state.list.currentIndex;
    keys.Press(key::kRight);
    for (int tick = 0; tick < 15; ++tick)
        MainTick();
    keys.Release(key::kRight);
    for (int tick = 0; tick < 10; ++tick)
        MainTick();
    EXPECT_EQ(state.list.currentIndex, (before + 3) % 6);
}

TEST_F(MainTickTest, ACounterDisplayFromTheLastSessionWorksInFrames)
{
    state.settings.timeDisplayMode = 0;
    Start({MakeMedia("clip.mpg")});
    EXPECT_EQ(state.transport.timeFormatMs, TimeFormat::kFrames);
}

TEST_F(MainTickTest, ClosingTheWindowFromOutsideGoesThroughTheQuit)
{
    Start({});
    window->close();
    EXPECT_EQ(state.requests.shared.quit, 1);
    EXPECT_TRUE(window->isVisible());
}

} // namespace

namespace {
// After X or Z the LCD shows the new size in per cent for six marquee steps,
// short title or long, and then the counts again.
TEST_F(MainTickTest, TheZoomReadOutShowsForSixTitleStepsAndGivesWay)
{
    for (const char* name : {"a.mpg", "a rather long name that scrolls across the lcd.mpg"}) {
        SCOPED_TRACE(name);
        window.reset();
        state = PlayerState();
        Start({MakeMedia(name)});
        port.replies["status movie mode"] = "playing";
        port.replies["status movie position"] = "100";
        state.requests.shared.action = Action::kLarger;
        MainTick();

        EXPECT_EQ(state.video.zoomPercent, 150);
        ASSERT_GT(state.video.zoomPercentTimer, 0);
        int steps = 0;
        for (int tick = 0; tick < 400 && state.video.zoomPercentTimer > 0; ++tick) {
            MainTick();
            steps += state.bar.titleStepped;
        }
        EXPECT_EQ(state.video.zoomPercentTimer, 0);
        EXPECT_EQ(steps, 6);
    }
}
} // namespace

namespace {
// Points added to a file are in its point file once another entry opens, and
// once the player quits, with no Index folder made beforehand.
TEST_F(MainTickTest, PointsAddedAreKeptWhenTheNextEntryOpensAndAtQuit)
{
    const std::string a = MakeMedia("a.mpg"), b = MakeMedia("b.mpg");
    std::ofstream(HomeFile("QB01.hen")) << a << "\r\n" << b << "\r\n";
    port.replies["status movie mode"] = "playing";
    Start({});
    ASSERT_FALSE(QDir(home.path() + "/Index").exists());

    port.replies["status movie position"] = "1500";
    AddPoint(state, window->Device(), window->Index());
    state.requests.shared.action = Action::kNext;
    MainTick();
    ASSERT_EQ(state.media.currentPath, b);
    // "media" is five bytes long.
    EXPECT_NE(Read("Index/a(5).idx").find("[1500]"), std::string::npos);

    port.replies["status movie position"] = "2500";
    AddPoint(state, window->Device(), window->Index());
    state.requests.shared.quit = true;
    MainTick();
    EXPECT_NE(Read("Index/b(5).idx").find("[2500]"), std::string::npos);
}
} // namespace
