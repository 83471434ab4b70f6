/*
 * Exercises reading and writing play-list files and the small helpers around them: exact bytes
 * written, every line ending, NUL and over-long lines, caps on line length and entry count,
 * relative entries taken from the list's folder, file URIs, other players' M3U, PLS and XSPF lists
 * with their tallies and log lines, list-file names by extension, and PlayList ordering. Each
 * fixture test gets a fresh temporary folder. WriteRaw puts exact bytes there and ReadRaw takes
 * them back, so a file can be compared whole. ReadListFile inserts what it takes at the front of
 * the given list and returns how many entries it took.
 */
#include "platform/atomic_file.h"
#include "platform/read_file.h"
#include "playlist/file_uri.h"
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
    // Joins with a plain '/', so a name such as "no/such/folder.hen" points into folders that do
    // not exist.
    std::string PathOf(const std::string& name) const
    {
        return dir_.path().toStdString() + "/" + name;
    }

    // Each call with the same name replaces the file, so the loops below reuse the default name
    // case after case.
    std::string WriteRaw(const std::string& bytes, const std::string& name = "list.hen") const
    {
        std::string path = PathOf(name);
        // Binary mode keeps "\r\n" and stray bytes exactly as given. The temporary stream is
        // flushed and closed at the end of this statement, before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string ReadRaw(const std::string& path) const
    {
        std::string bytes;
        // Capped at one mebibyte. A failed read is recorded as a non-fatal expectation, and
        // whatever bytes were read are still returned.
        EXPECT_TRUE(ReadRegularFile(path, bytes, 1 << 20));
        return bytes;
    }

    // Appending at Count() keeps the given order, duplicates included.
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
    // 600 bytes in all: the leading slash and 599 letters.
    const std::string longPath = "/" + std::string(599, 'x');
    // A duplicate at both ends, mixed case, a blank, raw non-UTF-8 bytes and a long path: the
    // round trip must keep all six, unsorted and not merged.
    const Lines entries = {"/z/last.mpg",
                           "/A/first.MPG",
                           "/music/with space/b c.mp3",
                           "/sjis/\x83\x65\x83\x58\x83\x67.mp3",
                           longPath,
                           "/z/last.mpg"};
    const std::string path = PathOf("round.m3u");
    ASSERT_TRUE(WriteListFile(path, ListOf(entries)));

    // The whole file is each entry followed by CRLF, with no header and no byte-order mark.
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
    // The list file already holds a line; writing an empty list must cut it to zero bytes, not
    // leave the old content.
    const std::string path = WriteRaw("/old.mpg\r\n");
    ASSERT_TRUE(WriteListFile(path, PlayList()));
    EXPECT_EQ(ReadRaw(path), "");
}

TEST_F(ListFileTest, WriteIntoMissingFolderFails)
{
    // The writer creates no folders and reports the failure with false.
    EXPECT_FALSE(WriteListFile(PathOf("no/such/folder.hen"), ListOf({"/a.mpg"})));
}

TEST_F(ListFileTest, TakesLocalPathsAndResolvesRelativeOnesFromTheListsFolder)
{
    const std::string folder = dir_.path().toStdString();
    // The temporary folder's parent, which "../up.mpg" must reach.
    const std::string parent = folder.substr(0, folder.rfind('/'));
    // Fifteen lines, eight taken. The BOM, "#EXTM3U" and "#EXTINF" are passed over, as are the UNC
    // path, the http URL, the blank and whitespace-only lines, and "C:\". The leading blank in "
    // /leading/space.mpg" is kept, so that line is relative to the folder. A lone "/" is a path.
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
    EXPECT_EQ(ReadListFile(path, list), 8);
    EXPECT_EQ(list.Entries(),
              (Lines{"/music/song.mp3", folder + "/song2.mp3", folder + "/sub/song3.mp3",
                     folder + "/here.mpg", parent + "/up.mpg", "/music/url.mp3",
                     folder + "/ /leading/space.mpg", "/"}));

    // Written back, every entry is absolute: the list keeps working when it
    // is moved.
    const std::string copy = PathOf("copy.hen");
    // Every entry read back is absolute, so a copy in the same folder gives the same list.
    ASSERT_TRUE(WriteListFile(copy, list));
    PlayList back;
    ReadListFile(copy, back);
    EXPECT_EQ(back.Entries(), list.Entries());
}

// A line no path can be as long as (a stray megabyte, say) holds nothing:
// it is skipped, the lines around it are taken, and it is never written.
TEST_F(ListFileTest, ALineLongerThanAnyPathIsSkipped)
{
    // Exactly kMaxListLineBytes long, the longest line still taken.
    const std::string longest = "/" + std::string(kMaxListLineBytes - 1, 'x');
    // Five lines: "/a.mpg", a line of one mebibyte plus one byte, the longest allowed, a line one
    // byte over ended by LF alone, and "/b.mpg". Only the two over-long lines are dropped, so the
    // cap counts bytes inclusively.
    const std::string path =
        WriteRaw("/a.mpg\r\n/" + std::string(1 << 20, 'y') + "\r\n" + longest + "\r\n/"
                 + std::string(kMaxListLineBytes, 'z') + "\n/b.mpg\r\n");
    PlayList list;
    EXPECT_EQ(ReadListFile(path, list), 3);
    EXPECT_EQ(list.Entries(), (Lines{"/a.mpg", longest, "/b.mpg"}));

    // An entry one byte over the cap, put between the first two; writing still succeeds and leaves
    // it out.
    list.Insert(1, "/" + std::string(kMaxListLineBytes, 'w'));
    ASSERT_TRUE(WriteListFile(path, list));
    EXPECT_EQ(ReadRaw(path), "/a.mpg\r\n" + longest + "\r\n/b.mpg\r\n");
}

// "../" after a linked folder climbs out of where the link leads, as the
// system does; as text it would land beside the link instead.
TEST_F(ListFileTest, ClimbingOutOfALinkedFolderNamesTheFileTheSystemOpens)
{
    namespace fs = std::filesystem;
    // The link other/link leads to real/deep. Climbing out of the link reaches real/x.mpg. The
    // same text read as text alone would give other/x.mpg.
    const fs::path root = dir_.path().toStdString();
    fs::create_directories(root / "real" / "deep");
    fs::create_directories(root / "other");
    fs::create_directory_symlink(root / "real" / "deep", root / "other" / "link");
    std::ofstream(root / "real" / "x.mpg") << "through the link";
    std::ofstream(root / "other" / "x.mpg") << "beside the link";
    // The second line climbs twice after "." and comes back into other, so it names other/x.mpg by
    // either reading.
    const std::string path = WriteRaw("other/link/../x.mpg\r\nother/link/./../../other/x.mpg\r\n");

    PlayList list;
    ASSERT_EQ(ReadListFile(path, list), 2);
    for (int i = 0; i < 2; ++i) {
        const std::string asWritten =
            (root / (i == 0 ? "other/link/../x.mpg" : "other/link/./../../other/x.mpg")).string();
        std::error_code error;
        // The expected path joins the raw text to root, and the system resolves it through the
        // link. equivalent() then checks that the entry names the same file the system opens.
        EXPECT_TRUE(fs::equivalent(list.At(i), asWritten, error)) << list.At(i);
        EXPECT_EQ(fs::path(list.At(i)).filename(), "x.mpg");
    }
    // The first entry's content shows it is the file reached through the link, not the one beside
    // it.
    std::ifstream first(std::string(list.At(0)));
    std::string content;
    std::getline(first, content);
    EXPECT_EQ(content, "through the link");
}

TEST_F(ListFileTest, ANameWithALineBreakIsLeftOutOfTheFile)
{
    const std::string path = PathOf("breaks.hen");
    // Entries holding LF or CR are dropped whole, while the rest are written and the write reports
    // success.
    ASSERT_TRUE(WriteListFile(path, ListOf({"/a.mpg", "/two\nlines.mpg", "/cr\r.mpg", "/b.mpg"})));
    EXPECT_EQ(ReadRaw(path), "/a.mpg\r\n/b.mpg\r\n");
}

TEST_F(ListFileTest, NeverWritesMoreThanItReadsBack)
{
    // One entry more than a list file holds: the last is left out, and the
    // file read back is the list's beginning.
    PlayList list;
    // One entry over the cap, with a distinct last entry; reading back gives exactly
    // kMaxListEntries entries, all "/a".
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
    // CR, LF and CRLF each end a line. Runs of them make blank lines, which are skipped, and a
    // last line without an ending is still taken.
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
    // The length is given because the literal holds NULs, which would stop a plain const char*
    // copy at the first. 6+1+4+2+1+6+2+6+2 = 30. The NUL ends "/a.mpg" and "junk" is dropped with
    // it. The line starting with NUL is empty, so "/b.mpg" is lost too.
    const std::string path = WriteRaw(std::string("/a.mpg\0junk\r\n\0/b.mpg\r\n/c.mpg\r\n", 30));
    PlayList list;
    EXPECT_EQ(ReadListFile(path, list), 2);
    EXPECT_EQ(list.Entries(), (Lines{"/a.mpg", "/c.mpg"}));
}

TEST_F(ListFileTest, BinaryGarbageLoadsWithoutCrash)
{
    std::string bytes;
    // A fixed, repeatable spread over all 256 byte values. The largest product, 99999*7919, still
    // fits in an int.
    for (int i = 0; i < 100000; ++i)
        bytes += static_cast<char>((i * 7919) % 256);
    // The LF makes "/kept.mpg" a line of its own after the garbage.
    bytes += "\n/kept.mpg";
    PlayList list;
    const int taken = ReadListFile(WriteRaw(bytes), list);
    // The list started empty, so the count returned equals the entries now in it.
    EXPECT_EQ(taken, list.Count());
    EXPECT_EQ(list.At(list.Count() - 1), "/kept.mpg");
}

TEST_F(ListFileTest, UnreadableFileLeavesListAlone)
{
    PlayList list = ListOf({"/x.mpg"});
    // A missing file and a folder each return 0 and add nothing.
    EXPECT_EQ(ReadListFile(PathOf("missing.hen"), list), 0);
    EXPECT_EQ(ReadListFile(dir_.path().toStdString(), list), 0); // a folder
    EXPECT_EQ(list.Entries(), (Lines{"/x.mpg"}));
}

TEST_F(ListFileTest, ReadInsertsAtTheFrontInFileOrder)
{
    PlayList list = ListOf({"/old1.mpg", "/old2.mpg"});
    // New entries come first, in the file's order, not reversed or sorted, and the old ones
    // follow.
    EXPECT_EQ(ReadListFile(WriteRaw("/z.mpg\r\n/a.mpg\r\n/m.mpg\r\n"), list), 3);
    EXPECT_EQ(list.Entries(), (Lines{"/z.mpg", "/a.mpg", "/m.mpg", "/old1.mpg", "/old2.mpg"}));
}

// Lists as other players write them, each with the entries it gives and
// what it says of itself.
TEST_F(ListFileTest, ListsOfOtherPlayersGiveTheirLocalFiles)
{
    const std::string folder = dir_.path().toStdString();
    // Each case gives the file's bytes, the entries expected in order and DescribeTally's text. In
    // vlc.m3u, "%2b" and "%25" decode but a "%" not followed by two hex digits stays as written.
    // In the rhythmbox PLS, entries come in FileN number order (1, 3, 10), not file order, and a
    // lowercase "file2" key still counts.
    const struct {
        const char* name;
        std::string bytes;
        Lines entries;
        const char* tally;
    } cases[] = {
        {"vlc.m3u",
         "#EXTM3U\n#EXTINF:12,My clip\nfile:///home/me/my%20clip.mpg\n"
         "#EXTINF:-1,Radio\nhttp://radio.example/stream\n"
         "file://localhost/home/me/a%2bb%25.MP3\nfile:///home/me/100%.mp3\n",
         {"/home/me/my clip.mpg", "/home/me/a+b%.MP3", "/home/me/100%.mp3"},
         "7 lines: 3 taken, 1 URL skipped, 3 comments"},
        {"japanese.m3u",
         "file:///music/%E6%97%A5%E6%9C%AC%E8%AA%9E/%E6%81%8B.mp3\r\n"
         "FILE:/music/x%e3%81%82.mp3\r\n",
         {"/music/\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e/\xe6\x81\x8b.mp3",
          "/music/x\xe3\x81\x82.mp3"},
         "2 lines: 2 taken"},
        {"utf8.m3u8",
         "\xEF\xBB\xBF#EXTM3U\n#EXTINF:3,\xe6\x81\x8b\n\xe6\x81\x8b.mp3\n/abs/\xe6\x97\xa5.mp3\n",
         {folder + "/\xe6\x81\x8b.mp3", "/abs/\xe6\x97\xa5.mp3"},
         "4 lines: 2 taken, 2 comments"},
        {"latin1.m3u", "/music/caf\xe9.mp3\n", {"/music/caf\xe9.mp3"}, "1 line: 1 taken"},
        {"rhythmbox.pls",
         "[playlist]\nX-GNOME-Title=Mine\nNumberOfEntries=4\n"
         "File3=sub/c.mp3\nTitle3=C\nFile1=file:///music/a%20a.mp3\nFile10=/music/z.mp3\n"
         "file2=http://radio.example/s\nLength1=-1\nVersion=2\n",
         {"/music/a a.mp3", folder + "/sub/c.mp3", "/music/z.mp3"},
         "4 entries: 3 taken, 1 URL skipped"},
        {"winamp.pls",
         "[playlist]\r\nFile1=C:\\Music\\x.mp3\r\nFile2=/m/caf\xe9.mp3\r\n",
         {"/m/caf\xc3\xa9.mp3"},
         "2 entries: 1 taken, 1 Windows path skipped"},
        {"utf8.pls",
         "[playlist]\nFile1=/m/caf\xc3\xa9.mp3\n",
         {"/m/caf\xc3\xa9.mp3"},
         "1 entry: 1 taken"},
        {"vlc.xspf",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<playlist xmlns=\"http://xspf.org/ns/0/\" "
         "xmlns:vlc=\"http://www.videolan.org/vlc/playlist/ns/0/\" version=\"1\">\n"
         "\t<title>Playlist</title>\n\t<trackList>\n"
         "\t\t<track>\n\t\t\t<location>file:///home/me/my%20clip.mpg</location>\n"
         "\t\t\t<duration>12000</duration>\n\t\t\t<extension application="
         "\"http://www.videolan.org/vlc/playlist/0\"><vlc:id>0</vlc:id></extension>\n"
         "\t\t</track>\n"
         "\t\t<track><location>http://radio.example/s</location>"
         "<location>rel/b%20%E6%81%8B.mp3</location></track>\n"
         "\t\t<track><location>\n  /abs/c&amp;d.mp3\n</location></track>\n"
         "\t</trackList>\n\t<extension application=\"http://www.videolan.org/vlc/playlist/0\">"
         "<vlc:item tid=\"0\"/></extension>\n</playlist>\n",
         {"/home/me/my clip.mpg", folder + "/rel/b \xe6\x81\x8b.mp3", "/abs/c&d.mp3"},
         "3 tracks: 3 taken"},
        // Blanks around "=" in a PLS; a query or fragment after a file URI;
        // a byte that is not UTF-8 in an XSPF said to be UTF-8 (a title and
        // a location): each byte stands for itself, the rest is read.
        {"spaced.pls",
         "[playlist]\nFile1 = /m/a.mpg\nFile2=\trel.mpg \n",
         {"/m/a.mpg", folder + "/rel.mpg"},
         "2 entries: 2 taken"},
        {"query.m3u8",
         "file:///m/a.mpg?x=1#frag\nfile:///m/b%3F%23.mpg#t=3\nfile://localhost/m/c.mpg?\n",
         {"/m/a.mpg", "/m/b?#.mpg", "/m/c.mpg"},
         "3 lines: 3 taken"},
        {"latin1.xspf",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><playlist><trackList>"
         "<track><title>caf\xe9</title><location>/m/a.mpg</location></track>"
         "<track><location>/m/caf\xe9 \xe6\x81\x8b.mpg</location></track>"
         "</trackList></playlist>",
         {"/m/a.mpg", "/m/caf\xe9 \xe6\x81\x8b.mpg"},
         "2 tracks: 2 taken"},
        // Nothing playable in any of them.
        {"radio.m3u",
         "#EXTM3U\nhttp://a.example/s\nhttps://b.example/s\n#EXTINF:1,x\n\n",
         {},
         "5 lines: 2 URLs skipped, 2 comments, 1 blank"},
        {"radio.pls",
         "[playlist]\nFile1=http://a.example/s\nFile2=file://nas/share/x.mp3\n",
         {},
         "2 entries: 2 URLs skipped"},
        {"radio.xspf",
         "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>"
         "<track><location>http://a.example/s</location></track>"
         "<track><title>no location</title></track>"
         "<track><location>file:///C:/Music/x.mp3</location></track>"
         "</trackList></playlist>",
         {},
         "3 tracks: 1 URL skipped, 1 Windows path skipped, 1 without a location"},
        {"broken.m3u",
         "file:///a%0Ab.mpg\nfile:///c%00.mpg\nfile:///d%0d\n",
         {},
         "3 lines: 3 names holding a NUL or line break"},
        {"empty.pls", "", {}, "the file is empty"},
    };
    // Each case is written under its own name, so the extension decides the format read.
    for (const auto& c : cases) {
        PlayList list;
        ListTally tally;
        EXPECT_EQ(ReadListFile(WriteRaw(c.bytes, c.name), list, tally),
                  static_cast<int>(c.entries.size()))
            << c.name;
        EXPECT_EQ(list.Entries(), c.entries) << c.name;
        // The tally's text must match exactly, counts and wording alike.
        EXPECT_EQ(DescribeTally(tally), c.tally) << c.name;
    }
}

// A list that gives nothing says so on standard error, with what it held.
TEST_F(ListFileTest, AListOfNothingToPlaySaysWhatItHeld)
{
    // Static so the capture-free lambda, which must convert to the QtMessageHandler function
    // pointer, can reach it.
    static std::vector<std::string> logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& text) {
            // Only the list reader's category is kept, so other messages cannot disturb the
            // comparison.
            if (std::string(context.category) == "quenby.list")
                logged.push_back(text.toStdString());
        });
    const std::string urls = WriteRaw("#EXTM3U\nhttp://a/s\nhttp://b/s\n", "urls.m3u");
    PlayList list;
    ReadListFile(urls, list);
    ReadListFile(WriteRaw("/a.mpg\n", "fine.m3u"), list);
    const std::string missing = PathOf("missing.xspf");
    // A missing file logs nothing in this category: only two lines are expected from four reads.
    ReadListFile(missing, list);
    // The XSPF breaks off inside the second track. The first, complete track is still taken, and
    // the error names the line of the break.
    const std::string truncated = WriteRaw("<playlist><trackList><track><location>/a.mpg"
                                           "</location></track><track><location>/b",
                                           "cut.xspf");
    ReadListFile(truncated, list);
    // Restored before the checks, so a failing expectation does not leave the handler installed.
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged, (Lines{urls + ": nothing to play: 3 lines: 2 URLs skipped, 1 comment",
                             truncated + ": broken XML at line 1: Premature end of document."}));
    // One "/a.mpg" from fine.m3u and one from the cut XSPF; the URL-only list adds none.
    EXPECT_EQ(list.Entries(), (Lines{"/a.mpg", "/a.mpg"}));
}

// The caps of the lines hold for every format: a name longer than any path
// is skipped, whether as written or once taken from the list's folder.
TEST_F(ListFileTest, EveryFormatSkipsNamesLongerThanAnyPath)
{
    const std::string longest = "/" + std::string(kMaxListLineBytes - 1, 'x');
    const std::string tooLong = "/" + std::string(kMaxListLineBytes, 'y');
    // Two bytes short of the cap, so it fits on its own but runs over once joined to the folder
    // and a slash.
    const std::string relativeTooLong(kMaxListLineBytes - 2, 'r');
    const std::string pls = "[playlist]\nFile1=" + longest + "\nFile2=" + tooLong
                            + "\nFile3=" + relativeTooLong + "\nFile4=file://" + tooLong + "\n";
    // The XSPF has no too-long plain path, so it counts two over-long names against the PLS's
    // three.
    const std::string xspf = "<playlist><trackList><track><location>" + longest
                             + "</location></track><track><location>file://" + tooLong
                             + "</location></track><track><location>" + relativeTooLong
                             + "</location></track></trackList></playlist>";
    const struct {
        const char* name;
        std::string bytes;
        int overLong;
    } cases[] = {{"long.pls", pls, 3}, {"long.xspf", xspf, 2}};
    for (const auto& c : cases) {
        PlayList list;
        ListTally tally;
        EXPECT_EQ(ReadListFile(WriteRaw(c.bytes, c.name), list, tally), 1) << c.name;
        EXPECT_EQ(list.Entries(), Lines{longest}) << c.name;
        EXPECT_EQ(tally.Of(ItemFate::kOverLong), c.overLong) << c.name;
    }
}

// The scheme and "localhost" are matched ignoring case. A single slash after "file:" is accepted.
// "%2F" becomes a slash, and malformed escapes stay literal. Another host, or "localhost" with no
// path, is kRemote, and an escaped line break or NUL is kBroken; both give an empty path.
TEST(FileUri, LocalFilesOnlyDecodedAsTheyAreWritten)
{
    const struct {
        const char* uri;
        FileUriKind kind;
        const char* path;
    } cases[] = {
        {"file:///a/b%20c.mpg", FileUriKind::kLocal, "/a/b c.mpg"},
        {"file://localhost/a", FileUriKind::kLocal, "/a"},
        {"File://LocalHost/a", FileUriKind::kLocal, "/a"},
        {"file:/a%2Fb", FileUriKind::kLocal, "/a/b"},
        {"file:///a%zz%4", FileUriKind::kLocal, "/a%zz%4"},
        {"file:///%E6%81%8b", FileUriKind::kLocal, "/\xe6\x81\x8b"},
        {"file:///a%FFb", FileUriKind::kLocal,
         "/a\xff"
         "b"},
        {"file://server/share/a", FileUriKind::kRemote, ""},
        {"file://localhost", FileUriKind::kRemote, ""},
        {"file:///a%0Ab", FileUriKind::kBroken, ""},
        {"file:///a%0d", FileUriKind::kBroken, ""},
        {"file:///a%00b", FileUriKind::kBroken, ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(IsFileUri(c.uri)) << c.uri;
        const FileUriPath local = PathOfFileUri(c.uri);
        EXPECT_EQ(local.kind, c.kind) << c.uri;
        EXPECT_EQ(local.path, c.path) << c.uri;
    }
    // "file:" must be followed by a slash to be a file URI, and a longer scheme such as "files" is
    // not one.
    EXPECT_FALSE(IsFileUri("file:a.mpg"));
    EXPECT_FALSE(IsFileUri("files:///a"));
    // A scheme may hold "+", must start the text and may not begin with a digit.
    EXPECT_TRUE(StartsWithUrlScheme("svn+ssh://host/x"));
    EXPECT_FALSE(StartsWithUrlScheme("/music/a://b.mp3"));
    EXPECT_FALSE(StartsWithUrlScheme("1http://x"));
}

// A path holding "://" is still a path: only a line that starts with a
// scheme is a URL. (Taken from the folder, the doubled slash is one.)
TEST_F(ListFileTest, APathHoldingASchemeMarkIsStillAPath)
{
    const std::string folder = dir_.path().toStdString();
    PlayList list;
    EXPECT_EQ(
        ReadListFile(WriteRaw("/music/a://b.mp3\r\nsub/c://d.mp3\r\nsmb://nas/x.mp3\r\n"), list),
        2);
    EXPECT_EQ(list.Entries(), (Lines{"/music/a://b.mp3", folder + "/sub/c:/d.mp3"}));
}

// The extension is matched ignoring case and only in the last path component; a name without a dot
// is never a list file.
TEST(ListFileName, ExtensionDecides)
{
    EXPECT_TRUE(IsListFileName("/a/list.hen"));
    EXPECT_TRUE(IsListFileName("/a/list.M3U"));
    EXPECT_TRUE(IsListFileName("/a/b.c/list.HeN"));
    EXPECT_TRUE(IsListFileName("/a/list.m3u8"));
    EXPECT_TRUE(IsListFileName("/a/list.PLS"));
    EXPECT_TRUE(IsListFileName("/a/list.xspf"));
    EXPECT_FALSE(IsListFileName("/a/list.m3u9"));
    EXPECT_FALSE(IsListFileName("/a/list.xml"));
    EXPECT_FALSE(IsListFileName("/a/list.mpg"));
    EXPECT_FALSE(IsListFileName("/a.hen/list"));
    EXPECT_FALSE(IsListFileName("/a/hen"));
}

TEST(PlayListOrder, AddSortedIgnoresCaseAndKeepsEqualOnesInArrivalOrder)
{
    PlayList list;
    for (const char* path : {"/b.MPG", "/a.avi", "/A.mpg", "/a.MPG", "/B.avi", "/a.AVI"})
        list.AddSorted(path);
    // Folded to lower case, ".avi" sorts before ".mpg", and "/a" before "/b". Ties such as
    // "/A.mpg" and "/a.MPG" stay in the order they arrived.
    EXPECT_EQ(list.Entries(), (Lines{"/a.avi", "/a.AVI", "/A.mpg", "/a.MPG", "/B.avi", "/b.MPG"}));
}

TEST(PlayListOrder, InsertAndAtAtTheEdges)
{
    PlayList list;
    // Insert returns where the entry went. An index past the end, or -1, appends, so 5 on an empty
    // list gives 0 and -1 on one entry gives 1.
    EXPECT_EQ(list.Insert(5, "/a"), 0);
    EXPECT_EQ(list.Insert(-1, "/b"), 1);
    EXPECT_EQ(list.Insert(2, "/c"), 2);
    EXPECT_EQ(list.Insert(0, "/d"), 0);
    EXPECT_EQ(list.Entries(), (Lines{"/d", "/a", "/b", "/c"}));
    // An index outside the list gives an empty string rather than an entry.
    EXPECT_EQ(list.At(4), "");
    EXPECT_EQ(list.At(-1), "");
}
} // namespace
