/*
 * Checks the byte-level readers for media files: ID3v1 field trimming and tag parsing, the ID3v2
 * length at a file's start, and the MPEG audio frame-header search with its bitrate and rate
 * decoding. It also covers the average rate from Xing and VBRI headers, and InspectMediaFile on
 * files written to disk. The helpers Field, Tag, Header, BigEndian and Id3v2Header build exact
 * byte images, so every expected value traces back to bits set here. The file tests write those
 * images into a QTemporaryDir owned by the fixture.
 */
#include "playlist/media_tags.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {
// Callers must keep text at most width bytes, since width - text.size() is unsigned.
std::string Field(const std::string& text, char padding, std::size_t width = 30)
{
    return text + std::string(width - text.size(), padding);
}

std::string Tag(const std::string& title, const std::string& artist)
{
    std::string tag = "TAG" + title + artist;
    // An ID3v1 block is exactly 128 bytes starting with TAG; everything after the title and artist
    // is zero-filled.
    tag.resize(128, '\0');
    return tag;
}

// Three header bytes: sync, then version/layer bits, then bitrate/rate bits.
std::string Header(bool mpeg1, int layerBits, int bitrateIndex, int rateIndex)
{
    // With mpeg1 and layerBits 1, b1 is 0xF0 | 0x08 | 0x02 | 0x01 = 0xFB, and bitrate index 9 with
    // rate 0 gives b2 = 0x90; the same bytes appear raw in the not-found test.
    const char b1 = static_cast<char>(0xF0 | (mpeg1 ? 0x08 : 0) | (layerBits << 1) | 0x01);
    const char b2 = static_cast<char>((bitrateIndex << 4) | (rateIndex << 2));
    return std::string{'\xFF', b1, b2, '\0'};
}

TEST(TagField, Trimming)
{
    const struct {
        std::string field;
        std::string expected;
    } cases[] = {
        {Field("ABC", ' '), "ABC "},
        {Field("ABC", '\0'), "ABC"},
        {Field("", ' '), " "},
        {Field("", '\0'), ""},
        {Field("AB\n", ' '), "AB\n"},
        {Field("AB\n\n", '\0'), "AB\n"},
        {Field("A B", ' '), "A B "},
        {std::string(29, 'x') + "Z", std::string(29, 'x') + "Z"}, // no padding
        {"Title" + std::string("\0junk", 5) + std::string(20, '\0'), "Title"},
        {"Q", "Q"},
        {"", ""},
    };
    // The rows expect a field to end at its first NUL, and a trailing whitespace run to keep only
    // its first character. ABC plus 27 spaces gives ABC and one space, and AB with two newlines
    // padded by NULs gives AB and one newline. A field with no padding is kept whole.
    for (const auto& c : cases)
        EXPECT_EQ(TrimTagField(c.field), c.expected) << '"' << c.field << '"';
}

TEST(Id3v1Tag, ShiftJisAndUtf8Fields)
{
    // The title bytes are expected back converted to UTF-8, while the artist, already UTF-8, is
    // kept as given, along with its one kept space.
    const Id3v1 tag =
        ParseId3v1(Tag(Field("\x83\x65\x83\x58\x83\x67", '\0'), Field("\xE6\xAD\x8C", ' ')));
    ASSERT_TRUE(tag.found);
    EXPECT_EQ(tag.title, "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88"); // テスト
    EXPECT_EQ(tag.artist, "\xE6\xAD\x8C ");                       // 歌 and one space
}

TEST(Id3v1Tag, NeedsTagMarkAndFullBlock)
{
    std::string noMark = Tag(Field("T", ' '), Field("A", ' '));
    noMark[0] = 'X';
    EXPECT_FALSE(ParseId3v1(noMark).found);
    // 127 bytes is one short of a block, so even a correct mark is refused.
    EXPECT_FALSE(ParseId3v1(Tag(Field("T", ' '), Field("A", ' ')).substr(0, 127)).found);
    EXPECT_FALSE(ParseId3v1("").found);
}

TEST(MpegHeader, DecodesBitrateAndRate)
{
    const struct {
        const char* name;
        std::string header;
        int kbps;
        int khz;
    } cases[] = {
        {"MPEG-1 L3 9/0", Header(true, 1, 9, 0), 128, 44},
        {"MPEG-2 L3 8/1", Header(false, 1, 8, 1), 64, 24},
        {"MPEG-1 L2 14/2", Header(true, 2, 14, 2), 384, 32},
        {"MPEG-1 L1 14/1", Header(true, 3, 14, 1), 448, 48},
        {"MPEG-1 L3 14/0", Header(true, 1, 14, 0), 320, 44},
        {"MPEG-2 L1 14/2", Header(false, 3, 14, 2), 256, 16},
        {"MPEG-2 L2 1/0", Header(false, 2, 1, 0), 8, 22},
        {"MPEG-2 L1 9/3", Header(false, 3, 9, 3), 144, 0},
        {"index 15", Header(true, 1, 15, 0), 0, 44},
        {"index 0", Header(true, 2, 0, 1), 0, 48},
        {"reserved layer", Header(true, 0, 9, 0), 0, 44},
    };
    // Layer bits 3, 2 and 1 select Layers I, II and III. Rate index 0 reads 44, and 22 in MPEG-2,
    // so fractional kHz are truncated, and the reserved rate index 3 gives 0. Bitrate indexes 0
    // and 15 and the reserved layer 0 give 0 kbps, yet the header is still found in each of those
    // rows.
    for (const auto& c : cases) {
        const MpegAudioInfo info = FindMpegAudioHeader(std::string(10, '\0') + c.header);
        EXPECT_TRUE(info.found) << c.name;
        EXPECT_EQ(info.bitrateKbps, c.kbps) << c.name;
        EXPECT_EQ(info.sampleRateKhz, c.khz) << c.name;
    }
}

std::string BigEndian(unsigned long value)
{
    return {static_cast<char>(value >> 24 & 0xFF), static_cast<char>(value >> 16 & 0xFF),
            static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}

// An ID3v2 header for a body of size bytes (synchsafe), with or without a footer.
std::string Id3v2Header(unsigned long size, bool footer = false)
{
    // Each size byte carries 7 bits, so 1000 is written as 0, 0, 7, 104; flag 0x10 announces a
    // footer.
    return std::string("ID3\x04\x00", 5) + static_cast<char>(footer ? 0x10 : 0)
           + static_cast<char>(size >> 21 & 0x7F) + static_cast<char>(size >> 14 & 0x7F)
           + static_cast<char>(size >> 7 & 0x7F) + static_cast<char>(size & 0x7F);
}

TEST(Id3v2, LengthOfTheTagAtTheStart)
{
    // The length is the 10 header bytes plus the body, plus 10 more with a footer. Under 10 bytes,
    // a size byte with its high bit set, or a missing ID3 mark all give 0.
    EXPECT_EQ(Id3v2Length(Id3v2Header(0)), 10);
    EXPECT_EQ(Id3v2Length(Id3v2Header(1000)), 1010);
    EXPECT_EQ(Id3v2Length(Id3v2Header(200000)), 200010);
    EXPECT_EQ(Id3v2Length(Id3v2Header(1000, true)), 1020);
    EXPECT_EQ(Id3v2Length(Id3v2Header(1000).substr(0, 9)), 0);
    std::string notSynchsafe = Id3v2Header(1000);
    notSynchsafe[8] = '\x80';
    EXPECT_EQ(Id3v2Length(notSynchsafe), 0);
    EXPECT_EQ(Id3v2Length("TAG" + std::string(20, '\0')), 0);
}

TEST(MpegHeader, VbrHeadersGiveTheAverage)
{
    // MPEG-1 Layer III at 44.1 kHz, 1000 frames of 1152 samples in 500000
    // bytes: 500000 * 8 / (1000 * 1152 / 44100) = 153125 bit/s.
    std::string stereo = Header(true, 1, 9, 0) + std::string(32, '\0') + "Xing" + BigEndian(3)
                         + BigEndian(1000) + BigEndian(500000);
    const struct {
        const char* name;
        std::string frame;
        long long audioBytes;
        int kbps;
    } cases[] = {
        {"Xing, stereo", stereo, 0, 153},
        // Without a byte count the audio's length counts.
        {"Xing, frames only",
         Header(true, 1, 9, 0) + std::string(32, '\0') + "Xing" + BigEndian(1) + BigEndian(1000),
         250000, 77},
        // MPEG-2, mono (channel mode 3): the side information is 9 bytes;
        // 576 samples a frame at 24 kHz.
        {"Xing, MPEG-2 mono",
         Header(false, 1, 8, 1).substr(0, 3) + "\xC0" + std::string(9, '\0') + "Xing" + BigEndian(3)
             + BigEndian(1000) + BigEndian(120000),
         0, 40},
        {"VBRI",
         Header(true, 1, 9, 0) + std::string(32, '\0') + "VBRI" + std::string(6, '\0')
             + BigEndian(500000) + BigEndian(1000),
         0, 153},
        // A constant rate file's header: its frames say the rate.
        {"Info", stereo.substr(0, 36) + "Info" + stereo.substr(40), 0, 0},
        {"nothing", Header(true, 1, 9, 0) + std::string(60, '\0'), 100000, 0},
        {"cut short", stereo.substr(0, 44), 0, 0},
    };
    // Xing sits 36 bytes in for MPEG-1 stereo (4 header bytes and 32 of side information) and 13
    // bytes in for MPEG-2 mono. Flags 1 gives only a frame count, so the audio byte count passed
    // in is used: 250000 * 8 / (1000 * 1152 / 44100) = 76562.5 bit/s, expected as 77, so the
    // result rounds to nearest. In VBRI, the byte count precedes the frame count after 6 other
    // bytes. An Info tag, no tag, or a tag cut before its counts gives 0.
    for (const auto& c : cases) {
        const MpegAudioInfo header = FindMpegAudioHeader(c.frame);
        ASSERT_TRUE(header.found) << c.name;
        EXPECT_EQ(VbrAverageKbps(c.frame, header, c.audioBytes), c.kbps) << c.name;
    }
}

TEST(MpegHeader, SkipsFalseSyncAndFindsTheFirstRealOne)
{
    std::string data(1024, '\0');
    // The bytes FF E0 at offset 5 are passed over, and the MPEG-2 header at 400 is reported rather
    // than the MPEG-1 one at 800, so the first valid header wins.
    data.replace(5, 2, "\xFF\xE0");
    data.replace(400, 4, Header(false, 1, 8, 1));
    data.replace(800, 4, Header(true, 1, 9, 0));
    const MpegAudioInfo info = FindMpegAudioHeader(data);
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.bitrateKbps, 64);
    EXPECT_EQ(info.sampleRateKhz, 24);
}

TEST(MpegHeader, NotFoundWithoutACompleteHeaderInTheFirst1024Bytes)
{
    // A header needs all three of its bytes within the first 1024. An FF followed by 7F is
    // refused, and so is an FF as the last byte, or FF FB at 1022 whose third byte falls at 1024.
    // Three bytes alone at the start suffice.
    std::string none(1024, '\x7F');
    none[100] = '\xFF';
    EXPECT_FALSE(FindMpegAudioHeader(none).found);

    std::string lastByte(1024, '\0');
    lastByte[1023] = '\xFF';
    EXPECT_FALSE(FindMpegAudioHeader(lastByte).found);

    std::string cutHeader(1024, '\0');
    cutHeader.replace(1022, 2, "\xFF\xFB");
    EXPECT_FALSE(FindMpegAudioHeader(cutHeader).found);
    // Bytes past the first 1024 are not searched.
    EXPECT_FALSE(FindMpegAudioHeader(cutHeader + "\x90").found);
    EXPECT_FALSE(FindMpegAudioHeader(std::string(1024, '\0') + Header(true, 1, 9, 0)).found);

    EXPECT_FALSE(FindMpegAudioHeader("").found);
    EXPECT_FALSE(FindMpegAudioHeader("\xFF\xFB").found);
    EXPECT_TRUE(FindMpegAudioHeader(Header(true, 1, 9, 0).substr(0, 3)).found);
}

class InspectFileTest : public ::testing::Test {
protected:
    // Writes the bytes verbatim in binary mode inside the temporary folder and returns the full
    // path.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = dir_.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(InspectFileTest, Mp3WithHeaderAndTag)
{
    std::string bytes(2000, '\0');
    bytes.replace(700, 4, Header(true, 1, 9, 0));
    bytes.replace(2000 - 128, 128, Tag(Field("Song", '\0'), Field("Singer", '\0')));
    // The extension is passed as .MP3, so the mp3 check ignores letter case. The header at 700
    // lies within the first 1024 bytes, and the tag fills the last 128.
    const MediaFileFacts facts = InspectMediaFile(Write("a b.MP3", bytes), ".MP3");
    EXPECT_TRUE(facts.readable);
    EXPECT_EQ(facts.fileSize, 2000);
    EXPECT_TRUE(facts.tag.found);
    EXPECT_EQ(facts.tag.title, "Song");
    EXPECT_EQ(facts.tag.artist, "Singer");
    EXPECT_TRUE(facts.isMp3);
    EXPECT_TRUE(facts.header.found);
    EXPECT_EQ(facts.header.bitrateKbps, 128);
    EXPECT_EQ(facts.header.sampleRateKhz, 44);
}

// The tag's bytes (here a sync that would read 160 kbit/s at 48 kHz, as a
// picture's may) are passed over; the first 1024 bytes after it are searched.
TEST_F(InspectFileTest, Mp3HeaderAfterTheId3v2Tag)
{
    std::string body(3000, '\0');
    body.replace(100, 4, Header(true, 1, 10, 1));
    // The tag spans 10 + 3000 bytes, and the real header starts 900 bytes after it, at 3910,
    // inside the 1024 bytes searched from the tag's end.
    std::string bytes = Id3v2Header(body.size()) + body + std::string(900, '\0')
                        + Header(true, 1, 9, 0) + std::string(500, '\0');
    const MediaFileFacts facts = InspectMediaFile(Write("tagged.mp3", bytes), ".mp3");
    ASSERT_TRUE(facts.header.found);
    EXPECT_EQ(facts.header.bitrateKbps, 128);
    EXPECT_EQ(facts.header.sampleRateKhz, 44);
}

TEST_F(InspectFileTest, HeaderBeyondTheFirst1024BytesOrOtherExtensionIsNotRead)
{
    std::string bytes(3000, '\0');
    bytes.replace(1500, 4, Header(true, 1, 9, 0));
    // At 1500 the header lies past the first 1024 bytes. A .mpg file is readable, but its header
    // is never searched.
    EXPECT_FALSE(InspectMediaFile(Write("late.rmp", bytes), ".rmp").header.found);

    const MediaFileFacts mpg = InspectMediaFile(Write("x.mpg", Header(true, 1, 9, 0)), ".mpg");
    EXPECT_TRUE(mpg.readable);
    EXPECT_FALSE(mpg.isMp3);
    EXPECT_FALSE(mpg.header.found);
}

TEST_F(InspectFileTest, SmallEmptyAndMissingFiles)
{
    const MediaFileFacts empty = InspectMediaFile(Write("empty.mp3", ""), ".mp3");
    EXPECT_TRUE(empty.readable);
    EXPECT_EQ(empty.fileSize, 0);
    EXPECT_FALSE(empty.tag.found);
    EXPECT_TRUE(empty.isMp3);
    EXPECT_FALSE(empty.header.found);

    // Ten bytes: a header is read, a tag cannot be there.
    const MediaFileFacts tiny =
        InspectMediaFile(Write("tiny.mp3", "TAG" + Header(false, 1, 8, 1) + "xyz"), ".mp3");
    EXPECT_TRUE(tiny.readable);
    EXPECT_EQ(tiny.fileSize, 10);
    // Starting with TAG is not enough when the file is under 128 bytes; the header at offset 3
    // still decodes to 64 kbit/s.
    EXPECT_FALSE(tiny.tag.found);
    EXPECT_TRUE(tiny.header.found);
    EXPECT_EQ(tiny.header.bitrateKbps, 64);

    const MediaFileFacts missing =
        InspectMediaFile(dir_.path().toStdString() + "/none.mp3", ".mp3");
    // A missing file reports unreadable and not mp3 despite its extension, and a folder path is
    // unreadable too.
    EXPECT_FALSE(missing.readable);
    EXPECT_FALSE(missing.isMp3);
    EXPECT_FALSE(InspectMediaFile(dir_.path().toStdString(), ".mp3").readable); // a folder
}
} // namespace
