// The user's files are safe from the player: a file it did not read whole as
// its own is never written over (another program's ".idx" beside a film, a
// file it cannot read, one holding more than it reads), a link stays a link,
// saves that had to go to the fallback folder come back at the next start,
// and two players on one program folder keep each other's index points.
//
// Root reads any file whatever its mode: the cases of unreadable files run
// when the suite runs as an unprivileged user (ctest runs it again so, as
// test_user_files_unprivileged) and are skipped, saying so, as root.
#include "app/kept_files.h"
#include "app/main_window.h"
#include "platform/read_file.h"
#include "playback/index_points.h"
#include "playlist/index_files.h"
#include "support/player_home.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr char kRootReadsAnyway[] =
    "root reads a file whatever its mode: this case runs when the suite runs as an "
    "unprivileged user (test_user_files_unprivileged)";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// What stands at a path, to be compared byte for byte: a link's target, or
// a file's mode and bytes (read with the mode opened for the reading).
struct Snapshot {
    bool exists = false;
    bool link = false;
    std::string target;
    mode_t mode = 0;
    std::string bytes;
    bool operator==(const Snapshot& o) const
    {
        return exists == o.exists && link == o.link && target == o.target && mode == o.mode
               && bytes == o.bytes;
    }
};

Snapshot Take(const std::string& path)
{
    Snapshot shot;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return shot;
    shot.exists = true;
    shot.mode = info.st_mode & 07777;
    if (S_ISLNK(info.st_mode)) {
        shot.link = true;
        shot.target = fs::read_symlink(path).string();
        return shot;
    }
    ::chmod(path.c_str(), 0600);
    shot.bytes = ReadAll(path);
    ::chmod(path.c_str(), shot.mode);
    return shot;
}

// Sets a file's modification time to seconds since the epoch: which of two
// saves is newer is then fixed, not left to the clock.
void SetTime(const std::string& path, long seconds)
{
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

std::string Points(const Lines& times)
{
    std::string bytes = "[IndexTime]\r\n";
    for (const auto& time : times)
        bytes += "[" + time + "]\r\n";
    return bytes;
}

struct UserFilesTest : PlayerHome {
    QTemporaryDir config;
    std::optional<std::string> savedConfig;
    std::string program = HomeFile("");
    std::string fallback = config.path().toStdString() + "/quenby/";
    std::string media = config.path().toStdString() + "/media/";
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        PlayerHome::SetUp();
        ASSERT_TRUE(config.isValid());
        if (const char* value = std::getenv("XDG_CONFIG_HOME"))
            savedConfig = value;
        setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
        fs::create_directories(media);
    }
    void TearDown() override
    {
        window.reset();
        if (savedConfig)
            setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        PlayerHome::TearDown();
    }

    // A start of the player on this program folder: settings, volume and
    // the last play list are read.
    void Start()
    {
        state = PlayerState();
        window = std::make_unique<MainWindow>(state, port, keys, waveOut,
                                              std::vector<std::string>{"quenby"});
        window->Tick().Timer()->stop(); // the test drives the ticks
        window->InitDialog();
        window->Tick().OnTimer();
    }
    void Quit()
    {
        state.requests.shared.quit = true;
        window->Tick().OnTimer();
        window.reset();
    }
};

// --- files the player leaves as they are -------------------------------------

// Each case puts files in place, lets the player do what would write over
// them, and finds them byte for byte as they were; what the player had to
// keep went where the case says.
struct FileCase {
    const char* name;
    bool needsUnprivileged;
    // Puts the files in place; returns the paths that must stay as they are.
    std::function<Lines(UserFilesTest&)> place;
    // What the player does, then whether the new data went where it should.
    std::function<void(UserFilesTest&)> act;
    std::function<bool(UserFilesTest&)> keptElsewhere;
};

// Points added to media/clip.mpg with "index beside media" on.
void AddAPointAndStop(UserFilesTest& t)
{
    IndexStore store;
    RecordingPort port;
    port.replies["status movie time format"] = "milliseconds";
    port.replies["status movie position"] = "1500";
    PlayerState& s = t.state;
    s.settings.indexBesideMedia = 1;
    s.media.currentPath = t.media + "clip.mpg";
    s.media.fileSize = 1000;
    s.media.lengthMs = 10000;
    MediaDevice device(s, port);
    LoadIndex(s, device, store, t.program);
    AddPoint(s, device, store);
    SaveIndex(s, store, t.program);
}

bool PointsInIndexFolder(UserFilesTest& t)
{
    return ReadAll(t.program + "Index/clip(1000).idx") == Points({"1500"});
}

bool NoPointFileWritten(UserFilesTest& t)
{
    return !fs::exists(t.program + "Index/clip(1000).idx") && !t.state.points.indexModified;
}

// The list and settings of the session went to the fallback folder, with
// the marker naming this program folder.
bool SavedInFallback(UserFilesTest& t)
{
    return ReadAll(t.fallback + "QB01.hen") == "/m/new.mpg\r\n"
           && fs::is_regular_file(t.fallback + "QB01.CFG")
           && ReadAll(t.fallback + "QB01.for") == t.program + "\n";
}

void StartAddAndQuit(UserFilesTest& t)
{
    t.Start();
    t.state.list.entries.Insert(0, "/m/new.mpg");
    t.Quit();
}

const std::string kVobSub = "# VobSub index file, v7 (do not modify this line!)\r\n"
                            "size: 720x480\r\norg: 0, 0\r\nid: en, index: 0\r\n"
                            "timestamp: 00:00:01:000, filepos: 000000000\r\n";

const FileCase kFileCases[] = {
    {"a subtitle index beside the film", false,
     [](UserFilesTest& t) {
         WriteAll(t.media + "clip.idx", kVobSub);
         return Lines{t.media + "clip.idx"};
     },
     AddAPointAndStop, PointsInIndexFolder},
    {"an index file beside the film over the size cap", false,
     [](UserFilesTest& t) {
         WriteAll(t.media + "clip.idx", Points({"1"}));
         fs::resize_file(t.media + "clip.idx", kMaxIndexFileBytes + 1);
         return Lines{t.media + "clip.idx"};
     },
     AddAPointAndStop, PointsInIndexFolder},
    {"an index file beside the film that cannot be read", true,
     [](UserFilesTest& t) {
         WriteAll(t.media + "clip.idx", Points({"1"}));
         ::chmod((t.media + "clip.idx").c_str(), 0);
         return Lines{t.media + "clip.idx"};
     },
     AddAPointAndStop, PointsInIndexFolder},
    {"an index file beside the film that is a link to nothing", false,
     [](UserFilesTest& t) {
         fs::create_symlink("gone.idx", t.media + "clip.idx");
         return Lines{t.media + "clip.idx"};
     },
     AddAPointAndStop, PointsInIndexFolder},
    {"an index file of more points than the player reads", false,
     [](UserFilesTest& t) {
         Lines times;
         for (int i = 0; i < 70000; ++i)
             times.push_back(std::to_string(i * 10));
         WriteAll(t.media + "clip.idx", Points(times));
         return Lines{t.media + "clip.idx"};
     },
     AddAPointAndStop, NoPointFileWritten},
    {"a last play list that cannot be read", true,
     [](UserFilesTest& t) {
         WriteAll(t.program + "QB01.hen", "/m/old.mpg\r\n");
         ::chmod((t.program + "QB01.hen").c_str(), 0);
         return Lines{t.program + "QB01.hen"};
     },
     StartAddAndQuit, SavedInFallback},
    {"a settings file that cannot be read", true,
     [](UserFilesTest& t) {
         WriteAll(t.program + "QB01.CFG", "[WindowPoint]\r\nx=100\r\n");
         ::chmod((t.program + "QB01.CFG").c_str(), 0);
         return Lines{t.program + "QB01.CFG", t.program + "QB01.hen"};
     },
     StartAddAndQuit, SavedInFallback},
    {"a last play list that is a link to nothing", false,
     [](UserFilesTest& t) {
         fs::create_symlink("elsewhere/QB01.hen", t.program + "QB01.hen");
         return Lines{t.program + "QB01.hen", t.program + "QB01.CFG"};
     },
     StartAddAndQuit, SavedInFallback},
};

TEST_F(UserFilesTest, FilesNotReadWholeAsThePlayersOwnStayByteForByte)
{
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.name);
        if (c.needsUnprivileged && ::geteuid() == 0) {
            std::printf("[ SKIPPED  ] %s: %s\n", c.name, kRootReadsAnyway);
            continue;
        }
        fs::remove_all(program);
        fs::remove_all(fallback);
        fs::remove_all(media);
        fs::create_directories(program);
        fs::create_directories(media);
        const Lines kept = c.place(*this);
        std::vector<Snapshot> before;
        for (const auto& path : kept)
            before.push_back(Take(path));
        c.act(*this);
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_TRUE(Take(kept[i]) == before[i]) << kept[i] << " changed";
        EXPECT_TRUE(c.keptElsewhere(*this));
        for (const auto& path : kept)
            ::chmod(path.c_str(), 0600); // so the folder can be cleared
    }
}

// The settings run on their defaults when the file cannot be read, and the
// next start finds the session's list where the quit had to put it; the
// file that could not be read is still as it was.
TEST_F(UserFilesTest, AnUnreadableListIsLeftAndTheFallbackSaveComesBack)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << kRootReadsAnyway;
    WriteAll(program + "QB01.hen", "/m/old.mpg\r\n");
    ::chmod((program + "QB01.hen").c_str(), 0);
    const Snapshot before = Take(program + "QB01.hen");
    Start();
    EXPECT_EQ(state.list.playListCount(), 0);
    state.list.entries.Insert(0, "/m/new.mpg");
    Quit();
    Start();
    EXPECT_EQ(state.list.entries.Entries(), Lines{"/m/new.mpg"});
    Quit();
    EXPECT_TRUE(Take(program + "QB01.hen") == before);
}

// --- saves that fell back come back ---------------------------------------------

// A save the program folder could not take went to the fallback folder; at
// the next start the newer of the two copies of each file is read, but only
// by the program folder the marker names.
TEST_F(UserFilesTest, TheNewerSaveIsReadFileByFileForTheFolderItStandsIn)
{
    const struct {
        const char* name;
        const char* marker; // "" for none, "program" for this program folder
        long programTime;
        long fallbackTime;
        const char* listRead;
        int windowXRead;
    } cases[] = {
        {"the fallback save is newer", "program", 1000, 2000, "/m/fallback.mpg", 200},
        {"the program folder's is newer", "program", 3000, 2000, "/m/program.mpg", 100},
        {"settings newer in one, list in the other", "program", 1000, 2000, "/m/fallback.mpg", 100},
        {"a marker for another program folder", "/other/", 1000, 2000, "/m/program.mpg", 100},
        {"no marker", "", 1000, 2000, "/m/program.mpg", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(fallback);
        WriteAll(program + "QB01.hen", "/m/program.mpg\r\n");
        WriteAll(program + "QB01.CFG", "[WindowPoint]\r\nx=100\r\n");
        WriteAll(fallback + "QB01.hen", "/m/fallback.mpg\r\n");
        WriteAll(fallback + "QB01.CFG", "[WindowPoint]\r\nx=200\r\n");
        const std::string marker = c.marker == std::string("program") ? program : c.marker;
        if (!marker.empty())
            WriteAll(fallback + "QB01.for", marker + "\n");
        SetTime(program + "QB01.hen", c.programTime);
        SetTime(fallback + "QB01.hen", c.fallbackTime);
        const bool splitTimes = std::string(c.name).find("one") != std::string::npos;
        SetTime(program + "QB01.CFG", splitTimes ? 5000 : c.programTime);
        SetTime(fallback + "QB01.CFG", c.fallbackTime);
        Start();
        EXPECT_EQ(state.list.entries.Entries(), Lines{c.listRead});
        EXPECT_EQ(state.settings.windowX, c.windowXRead);
        window.reset();
    }
}

// Once a quit saves into the program folder again, its copies are the
// newer and the next start reads them, though the marker stays. An
// installed player, whose own folder is the fallback folder, ends the
// stand-in with its first save there.
TEST_F(UserFilesTest, ASaveIntoTheProgramFolderIsReadNextAndAnInstalledOneEndsTheStandIn)
{
    WriteAll(fallback + "QB01.hen", "/m/fallback.mpg\r\n");
    WriteAll(fallback + "QB01.for", program + "\n");
    Start();
    EXPECT_EQ(state.list.entries.Entries(), Lines{"/m/fallback.mpg"});
    state.list.entries.Insert(1, "/m/more.mpg");
    Quit();
    EXPECT_EQ(ReadAll(program + "QB01.hen"), "/m/fallback.mpg\r\n/m/more.mpg\r\n");
    SetTime(fallback + "QB01.hen", 1000); // older than the save just made
    Start();
    EXPECT_EQ(state.list.entries.Entries(), (Lines{"/m/fallback.mpg", "/m/more.mpg"}));
    Quit();

    // The fallback folder as the program folder of an installed player.
    setenv("QUENBY_HOME", fallback.c_str(), 1);
    Start();
    Quit();
    EXPECT_FALSE(fs::exists(fallback + "QB01.for"));
}

// --- links stay links -------------------------------------------------------------

TEST_F(UserFilesTest, LinkedListAndSettingsStayLinksAndTheirFilesTakeTheSave)
{
    const std::string kept = media + "kept/";
    WriteAll(kept + "list.hen", "/m/old.mpg\r\n");
    WriteAll(kept + "settings.cfg", "[WindowPoint]\r\nx=30\r\n");
    fs::create_symlink(kept + "list.hen", program + "QB01.hen");
    fs::create_symlink(kept + "settings.cfg", program + "QB01.CFG");
    Start();
    EXPECT_EQ(state.settings.windowX, 30);
    state.list.entries.Insert(1, "/m/new.mpg");
    state.settings.windowX = 40;
    Quit();
    EXPECT_EQ(fs::read_symlink(program + "QB01.hen"), kept + "list.hen");
    EXPECT_EQ(fs::read_symlink(program + "QB01.CFG"), kept + "settings.cfg");
    EXPECT_EQ(ReadAll(kept + "list.hen"), "/m/old.mpg\r\n/m/new.mpg\r\n");
    Start();
    EXPECT_EQ(state.settings.windowX, 40);
}

// --- two players on one program folder --------------------------------------------

struct Player {
    PlayerState state;
    RecordingPort port;
    MediaDevice device{state, port};
    IndexStore store;

    Player(const std::string& mediaPath, bool beside)
    {
        state.media.currentPath = mediaPath;
        state.media.fileSize = 1000;
        state.media.lengthMs = 100000;
        state.settings.indexBesideMedia = beside;
        port.replies["status movie time format"] = "milliseconds";
    }
    void Add(int ms)
    {
        port.replies["status movie position"] = std::to_string(ms);
        AddPoint(state, device, store);
    }
    // Deletes the point at ms, as the pad does with the position just past it.
    void DeleteAt(int ms)
    {
        port.replies["status movie position"] = std::to_string(ms + 1);
        RecountPoints(state, device, store);
        DeletePoint(state, store);
    }
};

// Both players opened the same film; each adds and deletes, and each quits.
// The file keeps what both did: a save applies this player's own additions
// and deletions to the file as the other left it.
TEST_F(UserFilesTest, TwoPlayersOnOneFolderKeepBothPlayersPoints)
{
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "beside the media" : "in the Index folder");
        const std::string file = beside ? media + "clip.idx" : program + "Index/clip(1000).idx";
        fs::remove_all(program + "Index");
        fs::remove(media + "clip.idx");
        WriteAll(file, "made by hand\r\n[IndexTime]\r\n[1000]first\r\n[5000]second\r\n");

        Player one(media + "clip.mpg", beside);
        Player two(media + "clip.mpg", beside);
        LoadIndex(one.state, one.device, one.store, program);
        LoadIndex(two.state, two.device, two.store, program);
        one.Add(2000);
        two.Add(3000);
        two.DeleteAt(1000);
        SaveIndex(one.state, one.store, program);
        SaveIndex(two.state, two.store, program);
        EXPECT_EQ(ReadAll(file),
                  "made by hand\r\n[IndexTime]\r\n[2000]\r\n[3000]\r\n[5000]second\r\n");

        // Later saves of the first apply only what it changed since its last.
        one.Add(4000);
        SaveIndex(one.state, one.store, program);
        EXPECT_EQ(ReadAll(file),
                  "made by hand\r\n[IndexTime]\r\n[2000]\r\n[3000]\r\n[4000]\r\n[5000]second\r\n");
    }
}

// Points that had to go to the fallback folder's Index folder (the program
// folder was gone at the save) are read at the next open, and the next save
// into the program folder keeps them.
TEST_F(UserFilesTest, IndexPointsSavedInTheFallbackComeBack)
{
    const std::string clip = media + "clip.mpg";
    Player one(clip, false);
    one.Add(1500);
    fs::remove_all(program);
    SaveIndex(one.state, one.store, program);
    EXPECT_FALSE(one.state.points.indexModified);
    EXPECT_EQ(ReadAll(fallback + "Index/clip(1000).idx"), Points({"1500"}));

    fs::create_directories(program + "Index");
    WriteAll(program + "Index/clip(1000).idx", Points({"700"}));
    SetTime(program + "Index/clip(1000).idx", 1000); // older than the fallback save
    Player two(clip, false);
    LoadIndex(two.state, two.device, two.store, program);
    EXPECT_EQ(two.store.pointTimes, Lines{"1500"});
    two.Add(2500);
    SaveIndex(two.state, two.store, program);
    EXPECT_EQ(ReadAll(program + "Index/clip(1000).idx"), Points({"1500", "2500"}));
}
} // namespace
