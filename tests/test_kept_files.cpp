// What the player keeps between sessions survives the ways a session ends
// badly: a burst of quit signals, a program folder that cannot be written
// any more, a program folder whose files are FIFOs.
#include "app/kept_files.h"
#include "app/main_window.h"
#include "app/player_parts.h"
#include "app/quit_signals.h"
#include "app/settings.h"
#include "playback/index_points.h"
#include "playlist/list_file.h"
#include "playlist/play_list.h"
#include "support/player_home.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Runs first: the signal handlers' memory of a first signal lasts as long as
// the process, so the child must not inherit one from the test below.
TEST(QuitSignals, OnlyAQuitStuckForTheGraceTimeIsEndedByAFurtherSignal)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QObject owner;
        WatchQuitSignals(&owner, [] {});
        ::raise(SIGTERM);
        ::raise(SIGTERM); // a burst: the quit it asked for goes on
        ::raise(SIGINT);
        [[maybe_unused]] ssize_t n = ::write(ready[1], "1", 1);
        ::usleep((kQuitGraceSeconds * 1000 + 200) * 1000);
        ::raise(SIGTERM); // the quit has not finished: stuck
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "a second signal ended the quit at once";
    ::close(ready[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

struct KeptFilesTest : PlayerHome {
    std::unique_ptr<MainWindow> window;
    void TearDown() override
    {
        window.reset();
        PlayerHome::TearDown();
    }
    void Start()
    {
        window = std::make_unique<MainWindow>(state, port, keys, waveOut,
                                              std::vector<std::string>{"quenby"});
        window->Tick().Timer()->stop(); // the test drives the ticks
        window->InitDialog();
        window->Tick().OnTimer();
    }
};

TEST_F(KeptFilesTest, TwoTermSignalsAMillisecondApartStillSave)
{
    std::ofstream(HomeFile("QB01.hen"), std::ios::binary) << "/m/a.mpg\r\n/m/b.mpg\r\n";
    Start();
    bool ended = false;
    QObject::connect(window.get(), &QDialog::finished, [&] { ended = true; });
    WatchQuitSignals(window.get(), [this] { state.requests.shared.quit = true; });
    fs::remove(HomeFile("QB01.hen"));
    fs::remove(HomeFile("QB01.CFG"));

    ::kill(::getpid(), SIGTERM);
    ::usleep(1000);
    ::kill(::getpid(), SIGTERM);
    ASSERT_TRUE(WaitFor([&] { return state.requests.shared.quit; }));
    window->Tick().OnTimer(); // the next tick quits
    EXPECT_TRUE(ended);
    EXPECT_EQ(ReadAll(HomeFile("QB01.hen")), "/m/a.mpg\r\n/m/b.mpg\r\n");
    EXPECT_TRUE(IsRegularFile(HomeFile("QB01.CFG")));
}

// The program folder stops taking files while the player runs (made
// read-only; for a user whose rights ignore that, taken away): the list, the
// settings and the volume go to the fallback folder, together.
TEST_F(KeptFilesTest, ASaveThatFailsLandsInTheFallbackFolder)
{
    QTemporaryDir config;
    const char* const configSet = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = configSet ? configSet : "";
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    const std::string program = home.path().toStdString() + "/program/";
    fs::create_directories(program);
    state.list.entries.Insert(0, "/m/kept.mpg");

    if (::geteuid() == 0)
        fs::remove_all(program);
    else
        ::chmod(program.c_str(), 0500);
    const std::string folder = SaveKeptFiles(state, keys, waveOut, program, true);
    ::chmod(program.c_str(), 0700);
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);

    const std::string fallback = config.path().toStdString() + "/quenby/";
    EXPECT_EQ(folder, fallback);
    EXPECT_EQ(ReadAll(fallback + "QB01.hen"), "/m/kept.mpg\r\n");
    EXPECT_TRUE(IsRegularFile(fallback + "QB01.CFG"));
    EXPECT_TRUE(IsRegularFile(fallback + "QB01.sys"));
    EXPECT_TRUE(IsRegularFile(fallback + "QB01.vol"));
    EXPECT_FALSE(fs::exists(program + "QB01.hen"));
}

// FIFOs under the kept files' names are someone's: they stay FIFOs, and the
// quit's save goes to the fallback folder.
TEST_F(KeptFilesTest, AProgramFolderOfFifosStartsWithDefaultsAndQuitsSavingElsewhere)
{
    QTemporaryDir config;
    const char* const configSet = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = configSet ? configSet : "";
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    for (const char* name : {"QB01.CFG", "QB01.sys", "QB01.hen", "QB01.vol"})
        ASSERT_EQ(::mkfifo(HomeFile(name).c_str(), 0600), 0) << name;
    const PlayerState fresh;
    Start();
    EXPECT_EQ(state.list.playListCount(), 0);
    EXPECT_EQ(state.settings.windowX, fresh.settings.windowX);

    state.list.entries.Insert(0, "/m/a.mpg");
    state.requests.shared.quit = true;
    window->Tick().OnTimer();
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    const std::string fallback = config.path().toStdString() + "/quenby/";
    EXPECT_EQ(ReadAll(fallback + "QB01.hen"), "/m/a.mpg\r\n");
    EXPECT_TRUE(IsRegularFile(fallback + "QB01.CFG"));
    for (const char* name : {"QB01.CFG", "QB01.sys", "QB01.hen", "QB01.vol"}) {
        struct stat info {};
        EXPECT_TRUE(::lstat(HomeFile(name).c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) << name;
    }
}

// Temporaries of saves cut short (their writer gone) are removed at start,
// in the program folder and its Index folder; other files stay.
TEST_F(KeptFilesTest, AStartRemovesTheTemporariesOfInterruptedSaves)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string gone = std::to_string(child);
    fs::create_directories(HomeFile("Index"));
    const std::string stale[] = {HomeFile("QB01.CFG.tmp") + gone + "_0",
                                 HomeFile("QB01.hen.tmp") + gone + "_3",
                                 HomeFile("Index/clip(10).idx.tmp") + gone + "_0"};
    for (const auto& path : stale)
        std::ofstream(path) << "cut short";
    std::ofstream(HomeFile("notes.tmp") + gone + "_0") << "not ours";
    Start();
    for (const auto& path : stale)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(HomeFile("notes.tmp") + gone + "_0"));
}

// Saves as you go: each kind of change reaches its file without a quit,
// written off the bar's thread; the points merge with what another player
// saved meanwhile; a save made on the spot (STOP) waits for one under way.
TEST_F(KeptFilesTest, EachChangeIsSavedAsYouGoAndPointsStillMerge)
{
    PlayerParts parts(state, port, keys, waveOut);
    parts.programFolder = HomeFile("");
    state.media.currentPath = "/m/clip.mpg";
    state.media.fileSize = 1000;
    parts.saver.Baseline(true);
    const std::string points = HomeFile("Index/clip(1000).idx");
    const auto saved = [&](const std::string& path, const std::string& bytes) {
        return WaitFor([&] {
            parts.saver.Notice(true);
            return ReadAll(path) == bytes;
        });
    };
    const struct {
        const char* what;
        std::function<void()> change;
        std::string path;
        std::string bytes;
    } rows[] = {
        {"the list", [&] { state.list.entries.Insert(0, "/m/a.mpg"); }, HomeFile("QB01.hen"),
         "/m/a.mpg\r\n"},
        {"the volume", [&] { waveOut.SetVolume(0x12341234u); }, HomeFile("QB01.vol"),
         "305402420\r\n"},
        {"a setting", [&] { state.settings.windowX = 321; }, HomeFile("QB01.CFG"),
         ""}, // read back as settings below
        {"a point",
         [&] {
             parts.index.pointTimes = {"1500"};
             parts.index.pointTexts = {""};
             state.points.indexModified = true;
         },
         points, "[IndexTime]\r\n[1500]\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.change();
        if (row.path == HomeFile("QB01.CFG")) {
            EXPECT_TRUE(WaitFor([&] {
                parts.saver.Notice(true);
                PlayerState read;
                return LoadSettings(read, keys, parts.programFolder, 4000, 4000)
                       && read.settings.windowX == 321;
            }));
            continue;
        }
        EXPECT_TRUE(saved(row.path, row.bytes)) << ReadAll(row.path);
    }
    EXPECT_TRUE(WaitFor([&] {
        parts.saver.Notice(true);
        return !state.points.indexModified;
    }));
    EXPECT_EQ(parts.index.keptFrom, points);

    // Another player saved a point meanwhile; this one adds another and
    // deletes none: the file keeps both.
    std::ofstream(points, std::ios::binary) << "[IndexTime]\r\n[1500]\r\n[2500]\r\n";
    parts.index.pointTimes = {"1500", "3000"};
    parts.index.pointTexts = {"", ""};
    state.points.indexModified = true;
    EXPECT_TRUE(saved(points, "[IndexTime]\r\n[1500]\r\n[2500]\r\n[3000]\r\n"));

    // STOP right after a change: the save on the spot waits for the one
    // under way, and the point is written once.
    parts.index.pointTimes = {"1500", "3000", "4000"};
    parts.index.pointTexts = {"", "", ""};
    state.points.indexModified = true;
    parts.saver.Notice(true);
    WaitFor([] { return false; }, SaveAsYouGo::kDelayMs + 50); // the save starts
    parts.saver.Settle();
    SaveIndex(state, parts.index, parts.programFolder);
    EXPECT_EQ(ReadAll(points), "[IndexTime]\r\n[1500]\r\n[2500]\r\n[3000]\r\n[4000]\r\n");
}

// --- links and special files under the names saves write ----------------------

// What a save finds at the name of a file it writes. A link to a regular
// file is the user's way of keeping the file elsewhere: the file it leads to
// takes the save and the link stays. Anything else that is not a regular
// file (a FIFO, a socket, a device, a folder; at the name or at the end of
// its link) is never replaced nor written through, and that is logged.
enum class Planted { kLinkToFile, kFifo, kLinkToFifo, kSocket, kDevice, kLinkToDevice, kFolder };

struct PlantedCase {
    Planted planted;
    const char* what;
};

std::vector<std::string> g_logged;
void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_logged.push_back(text.toStdString());
}

mode_t KindAt(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Plants what at path (its target in elsewhere/); false when it cannot be
// made here (a device without the right to make one).
bool Plant(Planted planted, const std::string& path, const std::string& elsewhere)
{
    const std::string target = elsewhere + fs::path(path).filename().string();
    switch (planted) {
    case Planted::kLinkToFile:
        std::ofstream(target) << "old\n";
        fs::create_symlink(target, path);
        return true;
    case Planted::kFifo: return ::mkfifo(path.c_str(), 0600) == 0;
    case Planted::kLinkToFifo:
        fs::create_symlink(target, path);
        return ::mkfifo(target.c_str(), 0600) == 0;
    case Planted::kSocket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    case Planted::kDevice: return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case Planted::kLinkToDevice:
        fs::create_symlink(target, path);
        return ::mknod(target.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case Planted::kFolder: return fs::create_directory(path);
    }
    return false;
}

TEST(SavesAndSpecialFiles, OnlyRegularFilesAreReplacedAndLinksToThemWrittenThrough)
{
    const PlantedCase cases[] = {
        {Planted::kLinkToFile, "a link to a regular file"},
        {Planted::kFifo, "a FIFO"},
        {Planted::kLinkToFifo, "a link to a FIFO"},
        {Planted::kSocket, "a socket"},
        {Planted::kDevice, "a device node (made only where allowed)"},
        {Planted::kLinkToDevice, "a link to a device node (made only where allowed)"},
        {Planted::kFolder, "a folder"},
    };
    PlayList list;
    list.Insert(0, "/m/a.mpg");
    // Each writer a save uses, by the file it writes.
    struct Writer {
        const char* name;
        std::function<bool(const std::string& folder)> write;
    };
    const Writer writers[] = {
        {"QB01.hen",
         [&](const std::string& folder) { return WriteListFile(folder + "QB01.hen", list); }},
        {"QB01.CFG",
         [](const std::string& folder) { return WriteSettings(PlayerState(), folder); }},
        {"Index/clip(1000).idx",
         [](const std::string& folder) {
             PlayerState state;
             state.media.currentPath = "/m/clip.mpg";
             state.media.fileSize = 1000;
             state.points.indexModified = true;
             IndexStore store;
             store.pointTimes = {"1500"};
             store.pointTexts = {""};
             SaveIndex(state, store, folder);
             return store.keptFrom == folder + "Index/clip(1000).idx";
         }},
        {"list.m3u8",
         [&](const std::string& folder) { return WriteListFile(folder + "list.m3u8", list); }},
    };
    for (const PlantedCase& c : cases) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(c.what) + " at " + writer.name);
            QTemporaryDir dir;
            QTemporaryDir other;
            const std::string folder = dir.path().toStdString() + "/";
            const std::string elsewhere = other.path().toStdString() + "/";
            fs::create_directories(folder + "Index");
            const std::string path = folder + writer.name;
            if (!Plant(c.planted, path, elsewhere)) {
                ASSERT_TRUE(c.planted == Planted::kDevice || c.planted == Planted::kLinkToDevice);
                continue;
            }
            const std::string target = elsewhere + fs::path(path).filename().string();
            const mode_t before = KindAt(path);
            const mode_t targetBefore = KindAt(target);
            g_logged.clear();
            const QtMessageHandler previous = qInstallMessageHandler(KeepMessage);
            const bool written = writer.write(folder);
            qInstallMessageHandler(previous);

            EXPECT_EQ(KindAt(path), before) << "what was there is still there";
            EXPECT_EQ(KindAt(target), targetBefore);
            if (c.planted == Planted::kLinkToFile) {
                EXPECT_TRUE(written);
                EXPECT_NE(ReadAll(target), "old\n") << "the file the link leads to took the save";
                continue;
            }
            EXPECT_FALSE(written);
            bool said = false;
            for (const std::string& line : g_logged)
                said = said || line.find("not replacing " + path) == 0
                       || line.find("not writing through the link " + path) == 0
                       || line.find("not writing index points over " + path) == 0;
            EXPECT_TRUE(said) << "logged with the path";
            // What an Index folder file that is no file leaves is kept while
            // the player runs; nothing was put in its place.
            EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
        }
    }
}
} // namespace
