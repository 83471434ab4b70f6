// What opening a file takes from the file itself: the tags of every kind, in
// every Japanese encoding, the cover art, and the rates the LCD shows.
#include "playback/file_facts.h"
#include "playlist/cover_art.h"
#include "playlist/file_tags.h"
#include "support/test_media.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class FileFactsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TestMedia().empty())
            GTEST_SKIP() << "QUENBY_TEST_MEDIA is not set";
        ASSERT_TRUE(cache_.isValid());
        qputenv("XDG_CACHE_HOME", cache_.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_CACHE_HOME"); }

    struct Facts {
        PlayerState state;
        bool tagFound = false;
    };
    static Facts Read(const std::string& name)
    {
        Facts facts;
        facts.state.media.currentPath = TestMedia() + "/" + name;
        facts.state.media.extensionText = name.substr(name.rfind('.'));
        facts.tagFound = TakeFileFacts(facts.state);
        return facts;
    }
    static PlayerState Opened(const std::string& name) { return Read(name).state; }
    QTemporaryDir cache_;
};

TEST_F(FileFactsTest, TitleArtistAlbumAndTrackFromEveryKindOfTag)
{
    const struct {
        const char* file;
        const char* title;
        const char* artist;
        const char* album;
        int track;
        bool cover;
    } cases[] = {
        {"id3v23.mp3", "朝の歌 UTF-16", "歌い手", "朝のアルバム", 7, true},
        {"id3v24.mp3", "夜の歌 UTF-8", "クエンビー", "", 0, false},
        {"sjis.mp3", "春の歌 SJIS", "シフト歌手", "", 0, false},
        {"ape.mp3", "林檎の歌 APE", "エイプ", "", 0, false},
        {"tagged.flac", "流れの歌 FLAC", "フラック", "水", 2, true},
        {"tagged.m4a", "四角い歌 MP4", "エムフォー", "箱", 3, false},
        // Only ID3v1: read as it always was, trimmed and decoded.
        {"tagged.mp3", "夜明けの歌", "クエンビー", "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Facts facts = Read(c.file);
        const PlayerState& s = facts.state;
        EXPECT_TRUE(facts.tagFound);
        EXPECT_EQ(s.media.tagTitle, c.title);
        EXPECT_EQ(s.media.tagArtist, c.artist);
        EXPECT_EQ(s.media.tagAlbum, c.album);
        EXPECT_EQ(s.media.tagTrackNumber, c.track);
        EXPECT_EQ(!s.media.coverArtPath.empty(), c.cover);
    }
    // No tag at all: nothing, and the file name stands in the title line.
    const Facts plain = Read("plain.mp3");
    EXPECT_FALSE(plain.tagFound);
    EXPECT_EQ(plain.state.media.tagTitle, "");
}

TEST_F(FileFactsTest, CoverArtIsWrittenOnceUnderTheCacheFolder)
{
    const std::string path = Opened("id3v23.mp3").media.coverArtPath;
    ASSERT_EQ(path.rfind(cache_.path().toStdString() + "/quenby/cover-", 0), 0u) << path;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_EQ(path.substr(path.size() - 4), ".png");

    // Opened again (the next track of the album, say): the same file, not
    // written again.
    const auto written = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, written - std::chrono::hours(1));
    EXPECT_EQ(Opened("id3v23.mp3").media.coverArtPath, path);
    EXPECT_EQ(std::filesystem::last_write_time(path), written - std::chrono::hours(1));
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(cache_.path().toStdString() + "/quenby"),
                      std::filesystem::directory_iterator()),
        1);
}

// The LCD's digits for each audio file. Expected rates come from how the
// fixtures were made: their rate, their length and their size.
// The cache writes its own files only: whatever someone put at a cover's
// name is replaced, and what a link there leads to is left alone.
TEST_F(FileFactsTest, CoverArtReplacesWhatStandsAtItsNameNeverWritingThroughIt)
{
    const std::string path = Opened("id3v23.mp3").media.coverArtPath;
    ASSERT_FALSE(path.empty());
    const std::string other = cache_.path().toStdString() + "/precious.txt";
    const struct {
        const char* planted;
    } cases[] = {{"a link to another file"}, {"a link to nothing"}, {"a short file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted);
        std::filesystem::remove(path);
        std::ofstream(other) << "mine";
        if (std::string(c.planted) == "a short file")
            std::ofstream(path) << "not a picture";
        else
            std::filesystem::create_symlink(
                std::string(c.planted) == "a link to nothing" ? other + ".gone" : other, path);
        EXPECT_EQ(Opened("id3v23.mp3").media.coverArtPath, path);
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        std::ifstream file(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
        std::ifstream kept(other);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine");
        EXPECT_FALSE(std::filesystem::exists(other + ".gone"));
    }
}

// A picture past the cap is not kept; the cache keeps its number of files.
TEST_F(FileFactsTest, CoverArtIsCappedAndTheCacheBounded)
{
    EXPECT_EQ(KeepCoverArt(std::string(kCoverArtBytes + 1, 'J')), "");
    EXPECT_NE(KeepCoverArt(std::string(kCoverArtBytes, 'J')), "");
    const std::string folder = cache_.path().toStdString() + "/quenby";
    std::string newest;
    for (std::size_t i = 0; i <= kCoverArtKept; ++i) {
        newest = KeepCoverArt("picture " + std::to_string(i));
        ASSERT_NE(newest, "");
    }
    std::size_t files = 0;
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        bytes += entry.file_size();
    }
    EXPECT_EQ(files, kCoverArtKept);
    EXPECT_LE(bytes, kCoverArtCacheBytes);
    EXPECT_TRUE(std::filesystem::exists(newest)); // the newest stays
}

TEST_F(FileFactsTest, RatesOnTheLcdPerAudioFile)
{
    const auto sizeKbps = [](const char* name, double seconds, long long skip) {
        const auto bytes =
            static_cast<double>(std::filesystem::file_size(TestMedia() + "/" + name)) - skip;
        return static_cast<int>(bytes * 8 / seconds / 1000 + 0.5);
    };
    const auto id3v24Tag = [] {
        std::ifstream file(TestMedia() + "/id3v24.mp3", std::ios::binary);
        char head[10] = {};
        file.read(head, 10);
        return 10LL
               + ((head[6] & 0x7F) << 21 | (head[7] & 0x7F) << 14 | (head[8] & 0x7F) << 7
                  | (head[9] & 0x7F));
    };
    // A FLAC file's metadata blocks (tags, picture, padding) before its frames.
    const auto flacMetadata = [](const char* name) {
        std::ifstream file(TestMedia() + "/" + name, std::ios::binary);
        long long at = 4; // "fLaC"
        for (bool last = false; !last && file;) {
            unsigned char header[4] = {};
            file.seekg(at);
            file.read(reinterpret_cast<char*>(header), 4);
            last = (header[0] & 0x80) != 0;
            at += 4 + (header[1] << 16 | header[2] << 8 | header[3]);
        }
        return at;
    };
    const struct {
        const char* file;
        int kbps;
        int tolerance;
        int khz;
    } cases[] = {
        {"tone.mp3", 128, 0, 44},
        // A large ID3v2 tag (with a picture) before the first frame.
        {"id3v23.mp3", 128, 0, 44},
        // VBR: the average over the file, not the first frame's rate.
        {"id3v24.mp3", sizeKbps("id3v24.mp3", 3.0, id3v24Tag()), 2, 22},
        {"sjis.mp3", 192, 0, 48},
        {"ape.mp3", 192, 0, 48},
        {"tagged.flac", sizeKbps("tagged.flac", 2.0, flacMetadata("tagged.flac")), 2, 44},
        {"tagged.m4a", 96, 8, 48},
        {"tone.wav", 44100 * 16 / 1000, 1, 44},
        // 192 kHz, 24 bit noise: more than the digits hold, shown as 999 and 99.
        {"hires.flac", 999, 0, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const PlayerState s = Opened(c.file);
        EXPECT_TRUE(s.media.isMp3 || s.media.audioRates);
        EXPECT_NEAR(s.media.bitrateKbps, c.kbps, c.tolerance);
        EXPECT_EQ(s.media.sampleRateKhz, c.khz);
    }
    // A film shows none.
    const PlayerState film = Opened("tracks.mkv");
    EXPECT_FALSE(film.media.isMp3 || film.media.audioRates);
}

TEST(RateDigits, RatesThatDoNotFitShowTheHighestTheDigitsHold)
{
    const struct {
        int kbps, khz;
        int digits[5];
    } cases[] = {
        {128, 44, {1, 2, 8, 4, 4}},  {64, 24, {0, 6, 4, 2, 4}},    {999, 99, {9, 9, 9, 9, 9}},
        {1411, 44, {9, 9, 9, 4, 4}}, {9216, 192, {9, 9, 9, 9, 9}}, {0, 0, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        OpenMedia m;
        SetRates(m, c.kbps, c.khz);
        const std::array<int, 5> digits = RateDigits(m);
        EXPECT_EQ(std::vector<int>(digits.begin(), digits.end()),
                  std::vector<int>(std::begin(c.digits), std::end(c.digits)))
            << c.kbps << " " << c.khz;
    }
}

} // namespace
