// The user's files are safe from the player: a file it did not read whole as
// its own is never written over (another program's ".idx" beside a film, a
// file it cannot read, one holding more than it reads), and two players on
// one program folder keep each other's index points.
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
        window->TickTimer()->stop(); // the test drives the ticks
        window->InitDialog();
        window->OnTimer();
    }
    void Quit()
    {
        state.tick.quitRequested = true;
        window->OnTimer();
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
} // namespace
