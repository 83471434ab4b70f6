#include "platform/atomic_file.h"
#include "platform/read_file.h"
#include "playlist/list_file.h"
#include "playlist/play_list.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
using Lines = std::vector<std::string>;

class ListFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const
    {
        return dir_.path().toStdString() + "/" + name;
    }

    std::string WriteRaw(const std::string& bytes, const std::string& name = "list.hen") const
    {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string ReadRaw(const std::string& path) const
    {
        std::string bytes;
        EXPECT_TRUE(ReadRegularFile(path, bytes, 1 << 20));
        return bytes;
    }

    static PlayList ListOf(const Lines& entries)
    {
        PlayList list;
        for (const auto& entry : entries)
            list.Insert(list.Count(), entry);
        return list;
    }

    QTemporaryDir dir_;
};

TEST_F(ListFileTest, RoundTripKeepsOrderAndBytes)
{
    const std::string longPath = "/" + std::string(599, 'x');
    const Lines entries = {"/z/last.mpg",
                           "/A/first.MPG",
                           "/music/with space/b c.mp3",
                           "/sjis/\x83\x65\x83\x58\x83\x67.mp3",
                           longPath,
                           "/z/last.mpg"};
    const std::string path = PathOf("round.m3u");
    ASSERT_TRUE(WriteListFile(path, ListOf(entries)));

    std::string expected;
    for (const auto& entry : entries)
        expected += entry + "\r\n";
    EXPECT_EQ(ReadRaw(path), expected);

    PlayList back;
    EXPECT_EQ(ReadListFile(path, back), 6);
    EXPECT_EQ(back.Entries(), entries);
}

TEST_F(ListFileTest, EmptyListWritesEmptyFileOverOldContent)
{
    const std::string path = WriteRaw("/old.mpg\r\n");
    ASSERT_TRUE(WriteListFile(path, PlayList()));
    EXPECT_EQ(ReadRaw(path), "");
}

TEST_F(ListFileTest, WriteIntoMissingFolderFails)
{
    EXPECT_FALSE(WriteListFile(PathOf("no/such/folder.hen"), ListOf({"/a.mpg"})));
}

TEST_F(ListFileTest, TakesLocalPathsAndResolvesRelativeOnesFromTheListsFolder)
{
    const std::string folder = dir_.path().toStdString();
    const std::string parent = folder.substr(0, folder.rfind('/'));
    const std::string path = WriteRaw("\xEF\xBB\xBF#EXTM3U\r\n"
                                      "#EXTINF:123,Song\r\n"
                                      "/music/song.mp3\r\n"
                                      "song2.mp3\r\n"
                                      "sub/song3.mp3\r\n"
                                      "./here.mpg\r\n"
                                      "../up.mpg\r\n"
                                      "//server/share/x.mpg\r\n"
                                      "http://host/stream.mp3\r\n"
                                      "file:///music/url.mp3\r\n"
                                      "\r\n"
                                      " \t\r\n"
                                      "C:\\x.mpg\r\n"
                                      " /leading/space.mpg\r\n"
                                      "/\r\n");
    PlayList list;
    EXPECT_EQ(ReadListFile(path, list), 7);
    EXPECT_EQ(list.Entries(), (Lines{"/music/song.mp3", folder + "/song2.mp3",
                                     folder + "/sub/song3.mp3", folder + "/here.mpg",
                                     parent + "/up.mpg", folder + "/ /leading/space.mpg", "/"}));

    // Written back, every entry is absolute: the list keeps working when it
    // is moved.
    const std::string copy = PathOf("copy.hen");
    ASSERT_TRUE(WriteListFile(copy, list));
    PlayList back;
    ReadListFile(copy, back);
    EXPECT_EQ(back.Entries(), list.Entries());
}

// A line no path can be as long as (a stray megabyte, say) holds nothing:
// it is skipped, the lines around it are taken, and it is never written.
TEST_F(ListFileTest, ALineLongerThanAnyPathIsSkipped)
{
    const std::string longest = "/" + std::string(kMaxListLineBytes - 1, 'x');
    const std::string path =
        WriteRaw("/a.mpg\r\n/" + std::string(1 << 20, 'y') + "\r\n" + longest + "\r\n/"
                 + std::string(kMaxListLineBytes, 'z') + "\n/b.mpg\r\n");
    PlayList list;
    EXPECT_EQ(ReadListFile(path, list), 3);
    EXPECT_EQ(list.Entries(), (Lines{"/a.mpg", longest, "/b.mpg"}));

    list.Insert(1, "/" + std::string(kMaxListLineBytes, 'w'));
    ASSERT_TRUE(WriteListFile(path, list));
    EXPECT_EQ(ReadRaw(path), "/a.mpg\r\n" + longest + "\r\n/b.mpg\r\n");
}

// "../" after a linked folder climbs out of where the link leads, as the
// system does; as text it would land beside the link instead.
TEST_F(ListFileTest, ClimbingOutOfALinkedFolderNamesTheFileTheSystemOpens)
{
    namespace fs = std::filesystem;
    const fs::path root = dir_.path().toStdString();
    fs::create_directories(root / "real" / "deep");
    fs::create_directories(root / "other");
    fs::create_directory_symlink(root / "real" / "deep", root / "other" / "link");
    std::ofstream(root / "real" / "x.mpg") << "through the link";
    std::ofstream(root / "other" / "x.mpg") << "beside the link";
    const std::string path = WriteRaw("other/link/../x.mpg\r\nother/link/./../../other/x.mpg\r\n");

    PlayList list;
    ASSERT_EQ(ReadListFile(path, list), 2);
    for (int i = 0; i < 2; ++i) {
        const std::string asWritten =
            (root / (i == 0 ? "other/link/../x.mpg" : "other/link/./../../other/x.mpg")).string();
        std::error_code error;
        EXPECT_TRUE(fs::equivalent(list.At(i), asWritten, error)) << list.At(i);
        EXPECT_EQ(fs::path(list.At(i)).filename(), "x.mpg");
    }
    std::ifstream first(list.At(0));
    std::string content;
    std::getline(first, content);
    EXPECT_EQ(content, "through the link");
}

TEST_F(ListFileTest, ANameWithALineBreakIsLeftOutOfTheFile)
{
    const std::string path = PathOf("breaks.hen");
    ASSERT_TRUE(WriteListFile(path, ListOf({"/a.mpg", "/two\nlines.mpg", "/cr\r.mpg", "/b.mpg"})));
    EXPECT_EQ(ReadRaw(path), "/a.mpg\r\n/b.mpg\r\n");
}

TEST_F(ListFileTest, NeverWritesMoreThanItReadsBack)
{
    // One entry more than a list file holds: the last is left out, and the
    // file read back is the list's beginning.
    PlayList list;
    std::vector<std::string> entries(kMaxListEntries + 1, "/a");
    entries.back() = "/last";
    for (auto& entry : entries)
        list.Insert(list.Count(), std::move(entry));
    const std::string path = PathOf("long.hen");
    ASSERT_TRUE(WriteListFile(path, list));
    PlayList back;
    EXPECT_EQ(ReadListFile(path, back), kMaxListEntries);
    EXPECT_EQ(back.At(back.Count() - 1), "/a");
}

TEST_F(ListFileTest, EveryLineEndingYieldsWholeLines)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"crlf", "/ab\r\n/cd\r\n/ef\r\n"},   {"lf", "/ab\n/cd\n/ef\n"},
        {"cr", "/ab\r/cd\r/ef\r"},           {"mixed", "/ab\n/cd\r\n/ef\r"},
        {"no final end", "/ab\r\n/cd\n/ef"}, {"blank lines between", "/ab\n\n\r\n/cd\r\r/ef"},
    };
    for (const auto& c : cases) {
        PlayList list;
        EXPECT_EQ(ReadListFile(WriteRaw(c.bytes), list), 3) << c.name;
        EXPECT_EQ(list.Entries(), (Lines{"/ab", "/cd", "/ef"})) << c.name;
    }
}

TEST_F(ListFileTest, NulEndsTheLine)
{
    const std::string path = WriteRaw(std::string("/a.mpg\0junk\r\n\0/b.mpg\r\n/c.mpg\r\n", 30));
    PlayList list;
    EXPECT_EQ(ReadListFile(path, list), 2);
    EXPECT_EQ(list.Entries(), (Lines{"/a.mpg", "/c.mpg"}));
}

TEST_F(ListFileTest, BinaryGarbageLoadsWithoutCrash)
{
    std::string bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += static_cast<char>((i * 7919) % 256);
    bytes += "\n/kept.mpg";
    PlayList list;
    const int taken = ReadListFile(WriteRaw(bytes), list);
    EXPECT_EQ(taken, list.Count());
    EXPECT_EQ(list.At(list.Count() - 1), "/kept.mpg");
}

TEST_F(ListFileTest, UnreadableFileLeavesListAlone)
{
    PlayList list = ListOf({"/x.mpg"});
    EXPECT_EQ(ReadListFile(PathOf("missing.hen"), list), 0);
    EXPECT_EQ(ReadListFile(dir_.path().toStdString(), list), 0); // a folder
    EXPECT_EQ(list.Entries(), (Lines{"/x.mpg"}));
}

TEST_F(ListFileTest, ReadInsertsAtTheFrontInFileOrder)
{
    PlayList list = ListOf({"/old1.mpg", "/old2.mpg"});
    EXPECT_EQ(ReadListFile(WriteRaw("/z.mpg\r\n/a.mpg\r\n/m.mpg\r\n"), list), 3);
    EXPECT_EQ(list.Entries(), (Lines{"/z.mpg", "/a.mpg", "/m.mpg", "/old1.mpg", "/old2.mpg"}));
}

TEST(ListFileName, ExtensionDecides)
{
    EXPECT_TRUE(IsListFileName("/a/list.hen"));
    EXPECT_TRUE(IsListFileName("/a/list.M3U"));
    EXPECT_TRUE(IsListFileName("/a/b.c/list.HeN"));
    EXPECT_FALSE(IsListFileName("/a/list.m3u8"));
    EXPECT_FALSE(IsListFileName("/a/list.mpg"));
    EXPECT_FALSE(IsListFileName("/a.hen/list"));
    EXPECT_FALSE(IsListFileName("/a/hen"));
}

TEST(PlayListOrder, AddSortedIgnoresCaseAndKeepsEqualOnesInArrivalOrder)
{
    PlayList list;
    for (const char* path : {"/b.MPG", "/a.avi", "/A.mpg", "/a.MPG", "/B.avi", "/a.AVI"})
        list.AddSorted(path);
    EXPECT_EQ(list.Entries(), (Lines{"/a.avi", "/a.AVI", "/A.mpg", "/a.MPG", "/B.avi", "/b.MPG"}));
}

TEST(PlayListOrder, InsertAndAtAtTheEdges)
{
    PlayList list;
    EXPECT_EQ(list.Insert(5, "/a"), 0);
    EXPECT_EQ(list.Insert(-1, "/b"), 1);
    EXPECT_EQ(list.Insert(2, "/c"), 2);
    EXPECT_EQ(list.Insert(0, "/d"), 0);
    EXPECT_EQ(list.Entries(), (Lines{"/d", "/a", "/b", "/c"}));
    EXPECT_EQ(list.At(4), "");
    EXPECT_EQ(list.At(-1), "");
}
} // namespace
