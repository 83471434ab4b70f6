/*
 * Tests the timed title parser, the index point file reader and writer, and index file naming.
 * Parse feeds bytes to ParseIndexTitles and gathers the returned count, the time table and the
 * decoded texts in one Titles value. UsedSlots cuts that table to slot 0 through the end slot, and
 * fails the test if any later slot is not -1. Table-driven cases pin exact results. Generated
 * inputs check the table caps, and random bytes check that the table and the point vectors stay
 * consistent. The point-file tests check byte-exact round trips, the line cap and the byte cap.
 */
#include "platform/text_decode.h"
#include "playlist/index_files.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {
using Lines = std::vector<std::string>;
using Times = std::vector<int>;

// Media length passed to the parser; it becomes the time of the end slot after the last entered
// line, so every expected time list ends with it.
constexpr int kLength = 300000;

struct Titles {
    Lines lines;
    // Starts at zero, so the -1 that UsedSlots demands in every free slot must be written by the
    // parser itself.
    std::array<int, kTitleSlots> times{};
    int count = 0;
};

Titles Parse(const std::string& bytes, int lengthMs = kLength)
{
    Titles t;
    t.count = ParseIndexTitles(bytes, lengthMs, t.times, t.lines);
    return t;
}

// Slots 0 .. count (the end slot) as filled; every slot after them must be free.
Times UsedSlots(const Titles& t)
{
    // The min keeps begin() + count + 1 within the array when the table is full, so the end slot
    // may be absent.
    Times used(t.times.begin(), t.times.begin() + std::min(t.count + 1, kTitleSlots));
    // Runs zero times when count + 1 reaches kTitleSlots.
    for (int k = t.count + 1; k < kTitleSlots; ++k) {
        if (t.times[k] != -1) {
            ADD_FAILURE() << "slot " << k << " holds " << t.times[k];
            // Reports only the first stray slot instead of one failure per slot.
            break;
        }
    }
    return used;
}

TEST(IndexTitles, LinesYieldTheirTimesAndTexts)
{
    // Worked example: "[01:05:250]" is 1 * 60000 + 5 * 1000 + 250 = 65250 ms. In "[10][00:20]A"
    // the last stamp has two fields, so 10 is read as minutes, which gives 600000.
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
        Times times; // slot 0 .. end slot
    } cases[] = {
        {"three fields", "[01:05:250]x", {"", "x"}, {0, 65250, kLength}},
        {"one field is ms", "[65]x", {"", "x"}, {0, 65, kLength}},
        {"a dot ignores the line", "[1.5]x", {""}, {0, kLength}},
        {"colon at the third byte starts a bare stamp at the bracket",
         "[1:05]x",
         {""},
         {0, kLength}},
        {"two stamps enter the line twice",
         "[00:10][00:20]A",
         {"", "A", "A"},
         {0, 10000, 20000, kLength}},
        {"a stamp of 0 fills line 0", "[00:00]Opening", {"Opening"}, {0, kLength}},
        {"intro, refrain, coda",
         "[00:10]Intro\r\n[01:30][03:00]Refrain\r\n4:00=Coda\r\n",
         {"", "Intro", "Refrain", "Refrain", "Coda"},
         {0, 10000, 90000, 180000, 240000, kLength}},
        {"a new time goes before equal ones",
         "[00:10]first\r\n[00:10]second\r\n",
         {"", "second", "first"},
         {0, 10000, 10000, kLength}},
        {"ascending whatever the file order",
         "[00:30]C\n[00:10]A\r[00:20]B",
         {"", "A", "B", "C"},
         {0, 10000, 20000, 30000, kLength}},
        {"the last stamp's field count converts all",
         "[10][00:20]A",
         {"", "A", "A"},
         {0, 20000, 600000, kLength}},
        {"four fields give 0", "[01:02:03:04]Z", {"Z"}, {0, kLength}},
        {"bare stamp", "12:34=Bare", {"", "Bare"}, {0, 754000, kLength}},
        {"text keeps brackets and blanks", "[5] a ]b[ ", {"", " a ]b[ "}, {0, 5, kLength}},
        {"a later 0 replaces line 0", "[0]one\n[00:00:000]two", {"two"}, {0, kLength}},
        {"unclosed stamp", "[00:10", {""}, {0, kLength}},
        {"blank inside a stamp", "[00:10 ]x", {""}, {0, kLength}},
        {"no stamp", "Hello\r\n\r\n]x\r\n", {""}, {0, kLength}},
        {"negative time", "[-5]x", {""}, {0, kLength}},
        {"nine digits fit", "[999999999]x", {"", "x"}, {0, 999999999, kLength}},
        {"ten digits ignore the line", "[1234567890]x\n[0000000001]y", {""}, {0, kLength}},
        {"minutes beyond int saturate", "[999999999:00]x", {"", "x"}, {0, INT_MAX, kLength}},
        {"empty file", "", {""}, {0, kLength}},
        {"Shift JIS file",
         "[00:05]\x83\x65\x83\x58\x83\x67\r\n[0]\x8a\x4a\x8e\x6e",
         {"\xe9\x96\x8b\xe5\xa7\x8b", "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88"},
         {0, 5000, kLength}},
        {"UTF-8 file",
         "[00:05]\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88",
         {"", "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88"},
         {0, 5000, kLength}},
    };
    for (const auto& c : cases) {
        const Titles t = Parse(c.bytes);
        EXPECT_EQ(t.lines, c.lines) << c.name;
        EXPECT_EQ(t.count, static_cast<int>(t.lines.size())) << c.name;
        EXPECT_EQ(UsedSlots(t), c.times) << c.name;
    }
}

TEST(IndexTitles, TableKeepsTheFirst3598TimedLines)
{
    // Descending times make every insertion move the whole table.
    std::string bytes;
    // In file order the times run from 3600 down to 1. The table keeps only the first 3598, which
    // are 3600 down to 3, so 2 and 1 are lost even though they are the smallest.
    for (int ms = 3600; ms >= 1; --ms)
        bytes += "[" + std::to_string(ms) + "]t" + std::to_string(ms) + "\r\n";
    bytes += "[0]start\r\n";
    const Titles t = Parse(bytes);
    ASSERT_EQ(t.count, 3599);
    EXPECT_EQ(t.lines[0], "start");
    EXPECT_EQ(t.times[1], 3);
    EXPECT_EQ(t.lines[1], "t3");
    EXPECT_EQ(t.times[3598], 3600);
    EXPECT_EQ(t.lines[3598], "t3600");
    // The end slot follows the last kept line at index 3599.
    EXPECT_EQ(t.times[3599], kLength);
}

TEST(IndexTitles, LineOfThousandsOfStampsEntersTheFirst50)
{
    std::string line;
    // 5000 stamps on a single line; only the first 50 enter the table.
    for (int ms = 1; ms <= 5000; ++ms)
        line += "[" + std::to_string(ms) + "]";
    const Titles t = Parse(line + "many\r\n[00:10]after");
    ASSERT_EQ(t.count, 52);
    EXPECT_EQ(t.times[50], 50);
    EXPECT_EQ(t.lines[50], "many");
    EXPECT_EQ(t.times[51], 10000);
    EXPECT_EQ(t.lines[51], "after");
}

// The 255-byte cap is applied to the file's own bytes before decoding, and never splits a
// character.
TEST(IndexTitles, TextKeeps255BytesAsTheFileHoldsThem)
{
    const std::string katakanaTe = "\x83\x65";         // one character, two bytes in Shift JIS
    const std::string katakanaTeUtf8 = "\xe3\x83\x86"; // three in UTF-8
    std::string sjis120, sjis130, expected120, expected127;
    // Builds the 130-, 120- and 127-character strings in one pass.
    for (int i = 0; i < 130; ++i) {
        sjis130 += katakanaTe;
        if (i < 120) {
            sjis120 += katakanaTe;
            expected120 += katakanaTeUtf8;
        }
        if (i < 127)
            expected127 += katakanaTeUtf8;
    }
    const struct {
        const char* name;
        std::string text;
        std::string kept;
    } cases[] = {
        {"ASCII", std::string(300, 'a'), std::string(255, 'a')},
        {"Shift JIS within 255 bytes stays whole", sjis120, expected120},
        {"Shift JIS cut on a character", "x" + sjis130, "x" + expected127},
        {"UTF-8 cut on a character", "x" + expected127, "x" + expected127.substr(0, 252)},
    };
    // Worked numbers: sjis120 is 240 bytes and stays whole. "x" + sjis130 is 261 bytes; 1 + 127 *
    // 2 = 255 keeps 127 characters. "x" + expected127 is 382 bytes; 255 bytes would end inside a
    // character, so the cut falls back to 1 + 252.
    for (const auto& c : cases) {
        const Titles t = Parse("[00:01]" + c.text);
        ASSERT_EQ(t.count, 2) << c.name;
        EXPECT_EQ(t.lines[1], c.kept) << c.name;
    }
}

// Fixed seeds make the random input repeat from run to run.
TEST(IndexTitles, GarbageKeepsTheTableWhole)
{
    std::mt19937 random(7);
    // One MiB of random bytes, with a stamp start inserted every 97 bytes.
    std::string bytes(1 << 20, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    // Lines that start stamps, so the garbage reaches the stamp reader too.
    for (std::size_t i = 0; i + 8 < bytes.size(); i += 97)
        bytes.replace(i, 8, "\n[00:0");
    const Titles t = Parse(bytes);
    EXPECT_GE(t.count, 1);
    EXPECT_EQ(t.times[0], 0);
    // The end slot exists only while the table is not full.
    if (t.count < kTitleSlots) {
        EXPECT_EQ(t.times[t.count], kLength);
    }
    // Called only for its free-slot check; the result is discarded.
    UsedSlots(t);
}

// --- index point files -------------------------------------------------------

TEST(IndexPointFile, RoundTripKeepsEveryByte)
{
    // Header lines before the marker keep arbitrary bytes, including empty lines and tabs, and
    // times stay strings, even "-7".
    const std::string bytes = "Title=clip \x83\x65\r\n"
                              "\r\n"
                              "; \xff\xfe binary\t\r\n"
                              "[IndexTime]\r\n"
                              "[1500]\r\n"
                              "[62000]chorus \x83\x65\r\n"
                              "[-7]\r\n";
    IndexStore store;
    ParseIndexPoints(bytes, store);
    EXPECT_EQ(store.headerLines, (Lines{"Title=clip \x83\x65", "", "; \xff\xfe binary\t"}));
    EXPECT_EQ(store.pointTimes, (Lines{"1500", "62000", "-7"}));
    EXPECT_EQ(store.pointTexts, (Lines{"", "chorus \x83\x65", ""}));
    // Serializing the parsed store reproduces the input exactly.
    EXPECT_EQ(SerializeIndexPoints(store), bytes);
}

TEST(IndexPointFile, WritesEveryLineWithCrLf)
{
    IndexStore store;
    store.pointTimes = {"1500", "62000"};
    store.pointTexts = {"", ""};
    // With no header the output starts at the marker, and every line, the last one included, ends
    // in CR LF.
    EXPECT_EQ(SerializeIndexPoints(store), "[IndexTime]\r\n[1500]\r\n[62000]\r\n");
}

TEST(IndexPointFile, ReadsPointLines)
{
    // In the stray-text case, "abc[7]y" has its bracket at offset 3 and is reached in one step, so
    // 7 is read. "ab[8]z" has it at offset 2, which is stepped over, so 8 is lost.
    const struct {
        const char* name;
        std::string bytes;
        Lines headers;
        Lines times;
        Lines texts;
    } cases[] = {
        {"no [IndexTime]: headers only", "[1500]\r\nabc", {"[1500]", "abc"}, {}, {}},
        {"empty file", "", {}, {}, {}},
        {"marker in any case, LF ends", "h\n[indexTIME]\n[5]a\n", {"h"}, {"5"}, {"a"}},
        {"CR ends and empty lines", "[IndexTime]\r[1]\r\r\n\r\n[2]\r", {}, {"1", "2"}, {"", ""}},
        {"marker must be the whole line",
         "[IndexTime] \r\n[1]\r\n",
         {"[IndexTime] ", "[1]"},
         {},
         {}},
        {"stray text in steps of three",
         "[IndexTime]\r\nabc[7]y\r\nab[8]z\r\nx\r\n[9]\r\n",
         {},
         {"7", "9"},
         {"y", ""}},
        {"stray text never steps past the data", "[IndexTime]\r\nab", {}, {}, {}},
        {"time up to the next ]",
         "[IndexTime]\r\n[abc]t]u\r\n[]\r\n",
         {},
         {"abc", ""},
         {"t]u", ""}},
        {"no ]: the rest is the time", "[IndexTime]\r\n[1500", {}, {"1500"}, {""}},
    };
    for (const auto& c : cases) {
        IndexStore store;
        // The stale entry shows that parsing replaces earlier contents rather than appending to
        // them.
        store.pointTimes = {"stale"};
        ParseIndexPoints(c.bytes, store);
        EXPECT_EQ(store.headerLines, c.headers) << c.name;
        EXPECT_EQ(store.pointTimes, c.times) << c.name;
        EXPECT_EQ(store.pointTexts, c.texts) << c.name;
    }
}

TEST(IndexPointFile, GarbageParsesWithoutHarm)
{
    std::mt19937 random(11);
    std::string bytes = "[IndexTime]\r\n";
    // About one byte in four is drawn from '[', ']', CR and LF, so brackets and line ends are
    // dense.
    for (int i = 0; i < (1 << 20); ++i)
        bytes += static_cast<char>(random() % 4 == 0 ? "[]\r\n"[random() % 4] : random());
    IndexStore store;
    ParseIndexPoints(bytes, store);
    // Times and texts stay paired one to one.
    EXPECT_EQ(store.pointTimes.size(), store.pointTexts.size());
    IndexStore back;
    // Whatever the parser kept must read back with the same point count.
    ParseIndexPoints(SerializeIndexPoints(store), back);
    EXPECT_EQ(back.pointTimes.size(), store.pointTimes.size());
}

TEST(IndexPointFile, HugeFileIsReadUpToTheLastWholeLineWithinTheCap)
{
    std::string bytes = "[IndexTime]\r\n[1]\r\n";
    // 13 + 5 = 18 bytes come first. The x line ends 4 bytes short of the cap and its CR LF adds 2,
    // so the next line starts at cap - 2.
    bytes += std::string(kMaxIndexFileBytes - bytes.size() - 4, 'x') + "\r\n";
    bytes += "[12345]\r\n[2]\r\n"; // the first starts 2 bytes before the cap
    IndexStore store;
    ParseIndexPoints(bytes, store);
    // Only whole lines within the cap are read, so neither 12345 nor 2 is taken.
    EXPECT_EQ(store.pointTimes, Lines{"1"});
}

// A point file keeps at most kMaxIndexLines points and header lines, and is
// never written larger than the reader takes back: what is written reads
// back as the beginning of what was there.
TEST(IndexPointFile, StaysWithinWhatTheReaderTakesBack)
{
    // Each "[" line is a point with an empty time, five more than the cap allows.
    std::string many = "[IndexTime]\n";
    for (std::size_t i = 0; i < kMaxIndexLines + 5; ++i)
        many += "[\n";
    IndexStore store;
    ParseIndexPoints(many, store);
    EXPECT_EQ(store.pointTimes.size(), kMaxIndexLines);

    IndexStore big;
    // Headers of 3 MiB and 2 MiB cannot both fit within the byte cap.
    big.headerLines = {std::string(3u << 20, 'h'), std::string(2u << 20, 'i'), "j"};
    big.pointTimes = {"1", "2"};
    big.pointTexts = {"", ""};
    const std::string bytes = SerializeIndexPoints(big);
    EXPECT_LE(bytes.size(), kMaxIndexFileBytes);
    IndexStore back;
    ParseIndexPoints(bytes, back);
    // Only the first header reads back; the 2 MiB one and the short "j" after it are gone, while
    // both points remain.
    EXPECT_EQ(back.headerLines, Lines{big.headerLines[0]});
    EXPECT_EQ(back.pointTimes, (Lines{"1", "2"}));
}

// Title files in Windows-31J: lines and stamps are found in the bytes as
// they are, and only the texts entered are decoded; the texts are those of
// decoding the whole file first, broken bytes and a lead byte cut off by
// the line end included.
TEST(IndexTitles, Windows31JTextsReadAsIfDecodedWhole)
{
    std::mt19937 random(5);
    // Includes lone lead bytes, an invalid byte and the characters stamps are made of, so texts
    // can hold stamp-like runs.
    const char* pieces[] = {"\x83\x65", "\x82\xa0", "\xb1", "a", " ", "\x81",
                            "\xff",     "\x83",     "]",    "[", ":", "="};
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        for (int line = 0; line < 20; ++line) {
            char stamp[16];
            // Stamps range from 0 to 2 minutes and 0 to 59 seconds.
            std::snprintf(stamp, sizeof stamp, "[%02d:%02d]", int(random() % 3),
                          int(random() % 60));
            bytes += stamp;
            for (int i = random() % 30; i > 0; --i)
                bytes += pieces[random() % std::size(pieces)];
            bytes += random() % 2 ? "\r\n" : "\n";
        }
        std::array<int, kTitleSlots> times{}, wholeTimes{};
        Lines lines, wholeLines;
        ParseIndexTitles(bytes, 99999, times, lines);
        // Short lines: a title of the decoded file is never cut, so both
        // ways agree byte for byte.
        ParseIndexTitles(DecodeText(bytes), 99999, wholeTimes, wholeLines);
        ASSERT_EQ(lines, wholeLines) << round;
        // Compares whole arrays, free slots included.
        ASSERT_EQ(times, wholeTimes) << round;
    }
}

TEST(IndexFileNames, IndexFolderCarriesNameAndSize)
{
    // The Index folder name adds the size in parentheses after the stem; the dot in folder "a.b"
    // is not taken as an extension.
    const IndexFileNames names =
        IndexFilePaths("/opt/player/", "/movies/a.b/clip.mpg", 1234567, ".idx");
    EXPECT_EQ(names.inIndexFolder, "/opt/player/Index/clip(1234567).idx");
    EXPECT_EQ(names.besideMedia, "/movies/a.b/clip.idx");
    // A media name without an extension simply gets the new extension appended.
    const IndexFileNames titles = IndexFilePaths("/opt/player/", "/m/noext", 5, ".txt");
    EXPECT_EQ(titles.inIndexFolder, "/opt/player/Index/noext(5).txt");
    EXPECT_EQ(titles.besideMedia, "/m/noext.txt");
}

} // namespace
