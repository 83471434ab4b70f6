/*
 * Checks that ScanItem walks a dropped file or folder, adds each media file to a PlayList at its
 * case-insensitive sorted place, and returns how many it added. It also checks
 * PlayList::AddSortedMany and HasMediaExtension. The fixture builds trees with POSIX calls under a
 * "root" folder, so names may hold any bytes, and expected paths are made with At so they match
 * byte for byte.
 */
#include "playlist/folder_scan.h"
#include "playlist/play_list.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
using Paths = std::vector<std::string>;

// Fixture trees under a temporary folder; names are relative to its root.
class FolderScanTest : public ::testing::Test {
protected:
    // Root exists from SetUp on, and At("") is the root itself, which is how SetUp creates it.
    std::string Root() const { return dir_.path().toStdString() + "/root"; }
    std::string At(const std::string& name) const { return Root() + "/" + name; }

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        Folder("");
    }

    // Qt cannot name files whose names are not UTF-8, so it cannot remove
    // them either; the byte-wise library call can.
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir_.path().toStdString(), ignored);
    }

    void Folder(const std::string& name) const
    {
        // mkdir makes one level and fails if the name exists, so callers list a parent before its
        // children.
        ASSERT_EQ(mkdir(At(name).c_str(), 0755), 0) << name;
    }
    void File(const std::string& name) const
    {
        ASSERT_TRUE(std::ofstream(At(name)).good()) << name;
    }
    void Link(const std::string& name, const std::string& target) const
    {
        // The target is stored as written, so a relative one like "." is resolved from the link's
        // own folder.
        ASSERT_EQ(symlink(target.c_str(), At(name).c_str()), 0) << name;
    }

    Paths Under(const Paths& names) const
    {
        Paths paths;
        for (const auto& name : names)
            paths.push_back(At(name));
        return paths;
    }

    QTemporaryDir dir_;
};

TEST_F(FolderScanTest, ListsMediaOfTheWholeTreeInCaseInsensitivePathOrder)
{
    // clip.mpg is a folder, so its contents are listed, not the folder itself.
    for (const char* folder : {"sub", "Sub2", "Sub2/deep", "a", "a/b", "a/b/c", "clip.mpg"})
        Folder(folder);
    for (const char* file : {"b.MPG", "x.txt", "noext", "Z.Mpeg", "sub/a.avi", "sub/readme.TXT",
                             "Sub2/deep/C.Wma", "Sub2/song.mp3x", "a/b/c/deep.ra", "a/B.wav",
                             "clip.mpg/in.MOV", "ra", ".mp3", "a/b/c/t.DAT"})
        File(file);
    // The order folds case and compares bytes. a/B.wav comes before a/b/c/deep.ra because '.'
    // sorts below '/', and sub/a.avi comes before Sub2 because '/' sorts below '2'. Sub2/song.mp3x
    // and ra are left out, while .mp3 is listed.
    const Paths expected = Under({".mp3", "a/B.wav", "a/b/c/deep.ra", "a/b/c/t.DAT", "b.MPG",
                                  "clip.mpg/in.MOV", "sub/a.avi", "Sub2/deep/C.Wma", "Z.Mpeg"});

    // A dropped folder may come with a trailing "/"; no path gets a "//".
    for (const std::string& dropped : {Root(), Root() + "/"}) {
        PlayList list;
        EXPECT_EQ(ScanItem(dropped, list), 9) << dropped;
        EXPECT_EQ(list.Entries(), expected) << dropped;
    }
}

TEST_F(FolderScanTest, OnlyDotEntriesAndTheNameA5AreSkipped)
{
    // Files around an entry named "End" must all be listed, whatever order
    // the folder gives them in: so many that some surely come after it.
    Folder("End");
    Folder("\xA5");
    Folder("files");
    Paths expected = Under({"End.mp3", "End/in.mp3"});
    // Names 10 to 49 all have two digits, so their text order equals the order they are pushed in,
    // and they all follow End/in.mp3.
    for (int i = 0; i < 40; ++i) {
        // files/End is a file with no extension, so it is not listed, yet the files after it must
        // still be.
        if (i == 20)
            File("files/End");
        const std::string name = "files/" + std::to_string(10 + i) + ".mp3";
        File(name);
        expected.push_back(At(name));
    }
    for (const char* file : {"End/in.mp3", "\xA5/hidden.mp3", "End.mp3"})
        File(file);

    PlayList list;
    EXPECT_EQ(ScanItem(Root(), list), 42);
    EXPECT_EQ(list.Entries(), expected);
}

TEST_F(FolderScanTest, ItemWithNothingInsideStandsForItself)
{
    Folder("empty");
    Folder("empty.avi");
    File("notes.txt");
    File("song.Mp3");
    struct Case {
        const char* name;
        bool added;
    };
    for (const Case& c : {Case{"notes.txt", false}, Case{"empty", false}, Case{"song.Mp3", true},
                          Case{"empty.avi", true}}) {
        // A list that already holds entries gets the item at its sorted place.
        PlayList list;
        // These bracket the fixture's paths, since '0' sorts below letters and '~' above them, so
        // an added item must land between them.
        list.AddSorted("/0/first.mp3");
        list.AddSorted("/~/last.mp3");
        EXPECT_EQ(ScanItem(At(c.name), list), c.added ? 1 : 0) << c.name;
        const Paths expected = c.added ? Paths{"/0/first.mp3", At(c.name), "/~/last.mp3"}
                                       : Paths{"/0/first.mp3", "/~/last.mp3"};
        EXPECT_EQ(list.Entries(), expected) << c.name;
    }
}

TEST_F(FolderScanTest, FollowsLinksOnceAndEndsOnLoops)
{
    const std::string outside = dir_.path().toStdString() + "/outside";
    ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
    ASSERT_TRUE(std::ofstream(outside + "/o.wav").good());
    Folder("a");
    File("a/m.mp3");
    Link("a/up", Root()); // back to an ancestor
    Link("a/self", ".");  // to itself
    Link("out", outside); // out of the tree: scanned like a folder of it
    // A link to a media file is listed under the link's own path, and o.wav under out rather than
    // outside. The broken link adds nothing, and the two loops end with a/m.mp3 listed once.
    Link("alias.mp3", "a/m.mp3");
    Link("broken.mp3", "gone.mp3");

    PlayList list;
    EXPECT_EQ(ScanItem(Root(), list), 3);
    EXPECT_EQ(list.Entries(), Under({"a/m.mp3", "alias.mp3", "out/o.wav"}));
}

TEST_F(FolderScanTest, UnreadableFolderIsPassedOver)
{
    // Root ignores the mode bits, so the locked folder would be read and x.mp3 listed.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    Folder("locked");
    File("locked/x.mp3");
    File("ok.mp3");
    ASSERT_EQ(chmod(At("locked").c_str(), 0), 0);

    PlayList list;
    EXPECT_EQ(ScanItem(Root(), list), 1);
    EXPECT_EQ(list.Entries(), Under({"ok.mp3"}));
    chmod(At("locked").c_str(), 0755); // so that the fixture can be removed
}

TEST_F(FolderScanTest, KeepsOddAndLongNamesByteForByte)
{
    // Together with the root's own path, the long file's entry passes 400 bytes, which is checked
    // at its second place in the list.
    const std::string longFolder(200, 'f');
    const std::string longFile = std::string(200, 'n') + ".mp3";
    Folder(longFolder);
    Folder("sjis \x83\x65\x83\x58\x83\x67");
    const Paths names = {"with space.mp3",
                         "quote\"d.avi",
                         "it's.wav",
                         "100%d%s%n.mpg",
                         "sjis \x83\x65\x83\x58\x83\x67/\x93\xfa\x96\x7b.WMA",
                         "\xff\xfe.mov",
                         longFolder + "/" + longFile};
    for (const auto& name : names)
        File(name);

    PlayList list;
    EXPECT_EQ(ScanItem(Root(), list), 7);
    // The name starting with byte 0xFF sorts last, after "with space", so bytes above 0x7F compare
    // as unsigned and come after ASCII.
    EXPECT_EQ(list.Entries(),
              Under({"100%d%s%n.mpg", longFolder + "/" + longFile, "it's.wav", "quote\"d.avi",
                     "sjis \x83\x65\x83\x58\x83\x67/\x93\xfa\x96\x7b.WMA", "with space.mp3",
                     "\xff\xfe.mov"}));
    EXPECT_GT(list.At(1).size(), 400u);
}

// Covers duplicates, case twins, "/a" with and without a trailing slash, an empty batch, and bytes
// above 0x7F. The batch must equal adding each path in turn.
TEST(PlayListAddSortedMany, EqualsSortedAddingEachInTurn)
{
    struct Case {
        Paths existing;
        Paths added;
    };
    const Case cases[] = {
        {{}, {"/b.mp3", "/A.mp3", "/a.mp3", "/B.mp3", "/a.mp3"}},
        {{"/a/X.mp3", "/b.mp3", "/B.MP3"},
         {"/a/x.mp3", "/A/x.MP3", "/c.wav", "/B.mp3", "/0.mp3", "/a/x.mp3", "/a", "/a/"}},
        {{"/m.mp3", "/M.mp3"}, {}},
        {{"/z.mp3"}, {"/Z.MP3", "/y.mp3", "/\xff.mp3", "/\x80.mp3", "/Y.mp3"}},
    };
    for (const Case& c : cases) {
        PlayList oneByOne;
        PlayList many;
        for (const auto& path : c.existing) {
            oneByOne.AddSorted(path);
            many.AddSorted(path);
        }
        for (const auto& path : c.added)
            oneByOne.AddSorted(path);
        many.AddSortedMany(c.added);
        EXPECT_EQ(many.Entries(), oneByOne.Entries());
    }
}

// Only the text after the last dot of the last path part counts, in any case. A name that merely
// is mp4, a dot in a folder name, a .part suffix, a trailing dot and an empty path all fail.
TEST(MediaExtension, TodaysFormatsInAnyCaseAndNothingElse)
{
    const struct {
        const char* path;
        bool media;
    } cases[] = {
        {"/m/film.mp4", true},
        {"/m/FILM.MKV", true},
        {"/m/a.WebM", true},
        {"/m/t.m2ts", true},
        {"/m/t.mts", true},
        {"/m/t.ts", true},
        {"/m/s.opus", true},
        {"/m/s.Flac", true},
        {"/m/s.m4a", true},
        {"/m/s.ogg", true},
        {"/m/old.mpg", true},
        {"/m/old.WMA", true},
        {"/m/v.3gp", true},
        {"/m/s.ac3", true},
        {"/m/list.hen", false},
        {"/m/list.m3u", false},
        {"/m/cover.jpg", false},
        {"/m/notes.txt", false},
        {"/m/mp4", false},
        {"/m.mp4/readme", false},
        {"/m/film.mp4.part", false},
        {"/m/film.", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasMediaExtension(c.path), c.media) << c.path;
}

TEST_F(FolderScanTest, FindsTodaysFormatsInAFolder)
{
    for (const char* file : {"b.mkv", "a.MP4", "c.webm", "cover.jpg", "d.flac"})
        File(file);
    PlayList list;
    EXPECT_EQ(ScanItem(Root(), list), 4);
    EXPECT_EQ(list.Entries(), Under({"a.MP4", "b.mkv", "c.webm", "d.flac"}));
}
} // namespace
