// What the player keeps between sessions survives the ways a session ends
// badly: a burst of quit signals, a program folder that cannot be written
// any more, a program folder whose files are FIFOs.
#include "app/kept_files.h"
#include "app/main_window.h"
#include "app/quit_signals.h"
#include "support/player_home.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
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

TEST_F(KeptFilesTest, AProgramFolderOfFifosStartsWithDefaultsAndQuitsSaving)
{
    for (const char* name : {"QB01.CFG", "QB01.sys", "QB01.hen", "QB01.vol"})
        ASSERT_EQ(::mkfifo(HomeFile(name).c_str(), 0600), 0) << name;
    const PlayerState fresh;
    Start();
    EXPECT_EQ(state.list.playListCount(), 0);
    EXPECT_EQ(state.settings.windowX, fresh.settings.windowX);

    state.list.entries.Insert(0, "/m/a.mpg");
    state.requests.shared.quit = true;
    window->Tick().OnTimer();
    EXPECT_EQ(ReadAll(HomeFile("QB01.hen")), "/m/a.mpg\r\n");
    EXPECT_TRUE(IsRegularFile(HomeFile("QB01.CFG")));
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
} // namespace
