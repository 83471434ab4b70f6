#include "platform/atomic_file.h"
#include "platform/path_split.h"
#include "platform/printable.h"
#include "platform/program_folder.h"
#include "platform/read_file.h"
#include "platform/session_bus.h"
#include "platform/text_compare.h"
#include "platform/text_decode.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {
namespace fs = std::filesystem;

std::string FolderOf(const QTemporaryDir& dir) { return dir.path().toStdString() + "/"; }

std::string Read(const std::string& path)
{
    std::string text;
    EXPECT_TRUE(ReadRegularFile(path, text, 1 << 20)) << path;
    return text;
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Names in folder other than the given one: leftovers of a failed replace.
std::vector<std::string> OtherFiles(const std::string& folder, const std::string& keep)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != keep)
            names.push_back(entry.path().filename().string());
    return names;
}

// True when chmod cannot stop this process from writing (root).
bool WritesIgnorePermissions(const std::string& folder)
{
    const std::string probe = folder + "probe";
    std::ofstream out(probe);
    const bool written = out.good();
    out.close();
    fs::remove(probe);
    return written;
}

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SplitPath, TakesPathsApartLikeSplitpath)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    };
    const Case cases[] = {
        {"/home/u/movie.mp4", "/home/u/", "movie", ".mp4"},
        {"/a.b/c", "/a.b/", "c", ""},               // a dot in a folder is no extension
        {"/a.b/c.tar.gz", "/a.b/", "c.tar", ".gz"}, // the last dot counts
        {"name.MP3", "", "name", ".MP3"},
        {"/dir/", "/dir/", "", ""},
        {"/dir/.hidden", "/dir/", "", ".hidden"},
        {"file.", "", "file", "."},
        {"/", "/", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.drive, "") << c.path;
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
    }
}

TEST(TextCompare, FoldsAsciiLettersOnly)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Movie.MPG", "movie.mpg", 0},
        {"a", "B", -1},
        {"B", "a", 1},
        {"abc", "ab", 1},
        {"", "a", -1},
        {"_", "A", -1},              // 'A' folds to 'a', which sorts after '_'
        {"\xC3\xA9", "\xC3\x89", 1}, // é and É are not ASCII: compared as bytes
        {"a\xFF", "A\x01", 1},       // bytes compare unsigned
    };
    for (const Case& c : cases) {
        const int result = CompareIgnoreCase(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.sign == 0) << c.a << " vs " << c.b;
    }
}

TEST(TextDecode, RecognisesStrictUtf8)
{
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xE6\x97\xA5\xE6\x9C\xAC", true}, // 日本
        {"\xF0\x9F\x8E\xAC", true},         // U+1F3AC
        {"\xC0\xAF", false},                // overlong "/"
        {"\xE0\x80\xAF", false},            // overlong "/"
        {"\xED\xA0\x80", false},            // surrogate
        {"\xF4\x90\x80\x80", false},        // above U+10FFFF
        {"\xE6\x97", false},                // cut off
        {"\x80", false},                    // lone continuation
        {"\x93\xFA\x96\x7B", false},        // Shift JIS 日本
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST(TextDecode, DecodesShiftJisAndReplacesWhatItCannotRead)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"\x93\xFA\x96\x7B", "日本"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "日本"},         // UTF-8 stays as it is
        {"\xB1\x83\x41", "ｱア"},                      // half-width and full-width katakana
        {"abc\x93", "abc\xEF\xBF\xBD"},               // lead byte cut off at the end
        {"\xA0x\xFDy", "\xEF\xBF\xBDx\xEF\xBF\xBDy"}, // bytes Windows-31J does not define
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeText(c.bytes), c.text) << testing::PrintToString(c.bytes);

    // Every byte value in every position: always ends, always valid UTF-8.
    std::string noise;
    for (int i = 0; i < 4096; ++i)
        noise += static_cast<char>((i * 7919) & 0xFF);
    EXPECT_TRUE(IsValidUtf8(DecodeText(noise)));
}

struct AtomicFileTest : ::testing::Test {
    QTemporaryDir dir;
    std::string folder = FolderOf(dir);
    std::string target = folder + "QB01.CFG";
};

TEST_F(AtomicFileTest, ReplacesContentAndKeepsPermissions)
{
    Write(target, "old content that is longer");
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(ReplaceFile(target, std::string("new\0bytes", 9)));
    EXPECT_EQ(Read(target), std::string("new\0bytes", 9));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(OtherFiles(folder, "QB01.CFG").empty());

    ASSERT_TRUE(ReplaceFile(folder + "fresh", ""));
    EXPECT_EQ(Read(folder + "fresh"), "");
}

TEST_F(AtomicFileTest, FailedWriteLeavesOldFileAndNoTemporary)
{
    Write(target, "old");
    // A file size limit makes the write itself fail part-way.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = ReplaceFile(target, std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Read(target), "old");
    EXPECT_TRUE(OtherFiles(folder, "QB01.CFG").empty());
}

TEST_F(AtomicFileTest, FailedRenameOrMissingFolderLeavesNothingBehind)
{
    // A folder that is not empty cannot be renamed over.
    const std::string busy = folder + "busy";
    fs::create_directory(busy);
    Write(busy + "/inside", "kept");
    EXPECT_FALSE(ReplaceFile(busy, "bytes"));
    EXPECT_EQ(Read(busy + "/inside"), "kept");
    EXPECT_TRUE(OtherFiles(folder, "busy").empty());

    EXPECT_FALSE(ReplaceFile(folder + "missing/QB01.CFG", "bytes"));
}

// A settings file or list kept elsewhere through a link: the link stays,
// the file it leads to takes the new bytes, in one piece. A link that leads
// nowhere is not replaced by a file.
TEST_F(AtomicFileTest, ALinkStaysALinkAndTheFileItLeadsToIsReplaced)
{
    fs::create_directory(folder + "kept");
    Write(folder + "kept/QB01.CFG", "old");
    ::chmod((folder + "kept/QB01.CFG").c_str(), 0640);
    fs::create_symlink("kept/QB01.CFG", target);
    ASSERT_TRUE(ReplaceFile(target, "new"));
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(fs::read_symlink(target), "kept/QB01.CFG");
    EXPECT_EQ(Read(folder + "kept/QB01.CFG"), "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(OtherFiles(folder, "QB01.CFG"), std::vector<std::string>{"kept"});
    EXPECT_TRUE(OtherFiles(folder + "kept/", "QB01.CFG").empty());

    const std::string dangling = folder + "QB01.hen";
    fs::create_symlink("nowhere/QB01.hen", dangling);
    EXPECT_FALSE(ReplaceFile(dangling, "bytes"));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_FALSE(fs::exists(folder + "nowhere"));
}

// What stands under a kept file's name: only a file that is there and
// cannot be read counts as the user's file the player must leave alone.
TEST_F(AtomicFileTest, ProbeTellsAFileThatCannotBeReadFromOneThatIsMissing)
{
    Write(folder + "plain", "x");
    Write(folder + "locked", "x");
    ::chmod((folder + "locked").c_str(), 0);
    fs::create_symlink("nowhere", folder + "dangling");
    fs::create_symlink("plain", folder + "linked");
    fs::create_directory(folder + "folder");
    ASSERT_EQ(::mkfifo((folder + "fifo").c_str(), 0600), 0);
    const bool rootReads = ::geteuid() == 0;
    const struct {
        std::string name;
        FileState state;
    } cases[] = {
        {"plain", FileState::kReadable},
        {"linked", FileState::kReadable},
        {"missing", FileState::kMissing},
        {"missing/below", FileState::kMissing},
        {"plain/below", FileState::kMissing},
        {"dangling", FileState::kUnreadable},
        {"locked", rootReads ? FileState::kReadable : FileState::kUnreadable},
        {"folder", FileState::kNotAFile},
        {"fifo", FileState::kNotAFile},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(ProbeFile(folder + c.name, &reason), c.state) << c.name;
        EXPECT_EQ(reason.empty(), c.state != FileState::kUnreadable) << c.name << ": " << reason;
    }
}

TEST_F(AtomicFileTest, UnwritableFolderLeavesOldFile)
{
    Write(target, "old");
    ::chmod(folder.c_str(), 0500);
    if (WritesIgnorePermissions(folder)) {
        ::chmod(folder.c_str(), 0700);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    const bool written = ReplaceFile(target, "new");
    ::chmod(folder.c_str(), 0700);
    EXPECT_FALSE(written);
    EXPECT_EQ(Read(target), "old");
}

// Special files where a file is expected: each is refused at once, as if
// it were missing; a FIFO would hold a blocking open for good.
TEST_F(AtomicFileTest, ReadsOnlyRegularFilesWithinTheCap)
{
    Write(folder + "ten", "0123456789");
    ASSERT_EQ(::mkfifo((folder + "fifo").c_str(), 0600), 0);
    fs::create_directory(folder + "folder");
    fs::create_symlink("/dev/zero", folder + "device");
    fs::create_symlink(folder + "fifo", folder + "link-to-fifo");
    fs::create_symlink(folder + "ten", folder + "link-to-file");
    const struct {
        const char* name;
        std::size_t cap;
        bool read;
    } cases[] = {
        {"ten", 10, true},       {"ten", 100, true},           {"ten", 9, false},
        {"missing", 100, false}, {"fifo", 100, false},         {"folder", 100, false},
        {"device", 100, false},  {"link-to-fifo", 100, false}, {"link-to-file", 10, true},
    };
    for (const auto& c : cases) {
        std::string text = "previous";
        EXPECT_EQ(ReadRegularFile(folder + c.name, text, c.cap), c.read) << c.name << " " << c.cap;
        EXPECT_EQ(text, c.read ? "0123456789" : "") << c.name << " " << c.cap;
    }
}

// A file that was being replaced when its writer was killed leaves its
// temporary; only those whose writer is gone are removed.
TEST_F(AtomicFileTest, StaleTemporariesOfEndedWritersAreRemoved)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0); // its number now names no process
    const std::string gone = std::to_string(child);
    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> files = {"QB01.CFG.tmp" + gone + "_0",
                                            "QB01.hen.tmp" + gone + "_12",
                                            "QB01.hen.tmp" + alive + "_0",
                                            "QB01.CFG",
                                            "clip.idx.tmp" + gone + "_0",
                                            "QB01.CFG.tmp" + gone,
                                            "QB01.CFG.tmpx_0"};
    for (const auto& name : files)
        Write(folder + name, "x");
    fs::create_directory(folder + "QB01.sys.tmp" + gone + "_1"); // not a file: kept

    EXPECT_EQ(RemoveStaleTemporaries(folder, "QB01."), 2);
    std::vector<std::string> left = OtherFiles(folder, "");
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {"QB01.CFG",
                                         "QB01.CFG.tmp" + gone,
                                         "QB01.CFG.tmpx_0",
                                         "QB01.hen.tmp" + alive + "_0",
                                         "QB01.sys.tmp" + gone + "_1",
                                         "clip.idx.tmp" + gone + "_0"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(RemoveStaleTemporaries(folder, ""), 1); // the side file's
}

TEST(Printable, EscapesControlCharactersOnly)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/media/clip.mpg", "/media/clip.mpg"},   {"/a\nb.mpg", "/a\\nb.mpg"},
        {"a\r\tb\x1b\x7f", "a\\r\\tb\\x1b\\x7f"}, {"back\\slash", "back\\\\slash"},
        {"\xe6\x97\xa5\x80", "\xe6\x97\xa5\x80"}, // bytes above 0x7F pass as they are
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Printable(in), out) << in;
}

TEST(ProgramFolder, FollowsQuenbyHomeAndMakesItWhenItIsNotThere)
{
    QTemporaryDir home;
    QTemporaryDir config;
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path().toStdString());
    // Where the program's own folder leads: there, or when this user cannot
    // write it, the configuration folder.
    std::string exeFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
    if (::access(exeFolder.c_str(), W_OK) != 0)
        exeFolder = FolderOf(config) + "quenby/";
    const std::string file = FolderOf(home) + "plain-file";
    Write(file, "x");
    struct Case {
        std::optional<std::string> value;
        std::string folder;
    };
    const Case cases[] = {
        {home.path().toStdString(), FolderOf(home)},
        {FolderOf(home), FolderOf(home)}, // no doubled "/"
        // Not there: made, folders above it too.
        {FolderOf(home) + "missing", FolderOf(home) + "missing/"},
        {FolderOf(home) + "new/and/deeper/", FolderOf(home) + "new/and/deeper/"},
        // It cannot be made (a file stands in the way): the configuration
        // folder, never the program's own.
        {file, FolderOf(config) + "quenby/"},
        {file + "/below", FolderOf(config) + "quenby/"},
        {std::string(), exeFolder},
        {std::nullopt, exeFolder},
    };
    for (const Case& c : cases) {
        ScopedEnv env("QUENBY_HOME", c.value);
        EXPECT_EQ(ProgramFolder(), c.folder) << c.value.value_or("(unset)");
        EXPECT_TRUE(fs::is_directory(c.folder)) << c.folder;
    }
}

// With no session bus the player asks for none (asking would start one
// that outlives it); an address given, or the session's own bus, is used.
TEST(SessionBus, NoneThereIsNoneStarted)
{
    QTemporaryDir runtime;
    QTemporaryDir empty;
    const std::string socketPath = FolderOf(runtime) + "bus";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    Write(FolderOf(empty) + "bus", "not a socket");
    const struct {
        const char* what;
        std::optional<std::string> address, runtime;
        bool there;
        std::string addressAfter;
    } cases[] = {
        {"an address given", "unix:path=/somewhere", std::nullopt, true, "unix:path=/somewhere"},
        {"the session's own bus", std::nullopt, runtime.path().toStdString(), true, ""},
        {"a plain file is no bus", std::nullopt, empty.path().toStdString(), false, "disabled:"},
        {"nothing at all", std::nullopt, std::nullopt, false, "disabled:"},
        {"an empty address", std::string(), std::nullopt, false, "disabled:"},
        {"refused on purpose", std::string("disabled:"), std::nullopt, false, "disabled:"},
    };
    for (const auto& c : cases) {
        ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", c.address);
        ScopedEnv folder("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(SessionBusThere(), c.there) << c.what;
        KeepSessionBusFromStarting();
        const char* after = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        EXPECT_EQ(after ? std::string(after) : std::string(), c.addressAfter) << c.what;
    }
    ::close(listening);
}

TEST(ProgramFolder, UnwritableFolderFallsBackToConfigFolder)
{
    QTemporaryDir home;
    QTemporaryDir config;
    const std::string folder = FolderOf(home);
    ::chmod(folder.c_str(), 0500);
    if (WritesIgnorePermissions(folder)) {
        ::chmod(folder.c_str(), 0700);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    ScopedEnv quenbyHome("QUENBY_HOME", folder);
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path().toStdString());
    const std::string chosen = ProgramFolder();
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(chosen, FolderOf(config) + "quenby/");
    EXPECT_TRUE(fs::is_directory(chosen));
}
} // namespace
