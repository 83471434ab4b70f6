/*
 * Gathers what a media file's bytes tell without decoding it: an ID3v1 title and artist from its
 * last bytes and, for .mp3 and .rmp names, the first MPEG audio frame header after any ID3v2 tags.
 * InspectMediaFile opens the file, refuses anything but a regular file, and reads only small
 * pieces with pread: the tag block, each ID3v2 header in turn, then one window at the audio start.
 * That window feeds FindMpegAudioHeader, and the bytes from the header on feed VbrAverageKbps,
 * whose average, when a Xing or VBRI header gives one, replaces the header's own bitrate.
 */
#include "playlist/media_tags.h"

#include "platform/text_compare.h"
#include "platform/text_decode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>

namespace {
// An ID3v1 tag fills the file's last kTagSize bytes; a shorter file is not looked at for one.
constexpr std::size_t kTagSize = 128;
// Only this many bytes from the audio start are searched for a frame sync.
constexpr std::size_t kHeaderSearchBytes = 1024;

// Bitrates in kbit/s by bitrate index; index 0 (free format) and 15 (bad)
// give 0.
constexpr int kMpeg1Layer1[16] = {0,   32,  64,  96,  128, 160, 192, 224,
                                  256, 288, 320, 352, 384, 416, 448, 0};
constexpr int kMpeg1Layer2[16] = {0,   32,  48,  56,  64,  80,  96,  112,
                                  128, 160, 192, 224, 256, 320, 384, 0};
constexpr int kMpeg1Layer3[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                  112, 128, 160, 192, 224, 256, 320, 0};
// Lower sampling frequencies (MPEG-2): Layers II and III share one table.
constexpr int kMpeg2Layer1[16] = {0,   32,  48,  56,  64,  80,  96,  112,
                                  128, 144, 160, 176, 192, 224, 256, 0};
constexpr int kMpeg2Layer23[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};

// Indexed by the two sampling-frequency bits; index 3 gives 0, which VbrAverageKbps refuses.
constexpr int kMpeg1RatesKhz[4] = {44, 48, 32, 0};
constexpr int kMpeg2RatesKhz[4] = {22, 24, 16, 0};
constexpr int kMpeg1RatesHz[4] = {44100, 48000, 32000, 0};
constexpr int kMpeg2RatesHz[4] = {22050, 24000, 16000, 0};

constexpr std::size_t kId3v2HeaderSize = 10;
// Room after the frame header for a VBR header: side information (at most
// 32 bytes), the mark, flags, frames and bytes.
constexpr std::size_t kVbrHeaderRoom = 64;

// The count the VBR average divides by; 0 for layer bits 0 makes VbrAverageKbps give up.
int SamplesPerFrame(bool mpeg1, int layerBits)
{
    switch (layerBits) {
    case 3: return 384;
    case 2: return 1152;
    case 1: return mpeg1 ? 1152 : 576;
    default: return 0;
    }
}

// Callers check that four bytes follow at; nothing is bounds-checked here.
unsigned long BigEndian32(std::string_view bytes, std::size_t at)
{
    unsigned long value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Layer bits: 3 = Layer I, 2 = Layer II, 1 = Layer III, 0 reserved.
int Bitrate(bool mpeg1, int layerBits, int index)
{
    // index is the top four bits of the header's third byte, so it always falls within 0 to 15.
    switch (layerBits) {
    case 3: return mpeg1 ? kMpeg1Layer1[index] : kMpeg2Layer1[index];
    case 2: return mpeg1 ? kMpeg1Layer2[index] : kMpeg2Layer23[index];
    case 1: return mpeg1 ? kMpeg1Layer3[index] : kMpeg2Layer23[index];
    default: return 0;
    }
}

// Reads up to count bytes at offset; fewer when the file ends first or a
// read fails.
std::string ReadAt(int fd, long long offset, std::size_t count)
{
    // Starts at full size and is cut to what arrived.
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd, &bytes[got], count - got, static_cast<off_t>(offset + got));
        // A read cut short by a signal is retried; end of file (0) or any other error stops the
        // loop with what was read so far.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}
} // namespace

// The last byte is taken as the padding character; walking back from the byte before it, bytes
// equal to it or a newline are dropped, and what remains is cut at its first NUL. A field of one
// byte repeated keeps only its first byte.
std::string TrimTagField(std::string_view field)
{
    if (field.empty())
        return {};
    const char padding = field.back();
    std::size_t length = 1; // padding only: the first byte
    for (std::size_t i = field.size() - 1; i-- > 0;) {
        if (field[i] != padding && field[i] != '\n') {
            length = i + 2;
            break;
        }
    }
    std::string_view text = field.substr(0, length);
    return std::string(text.substr(0, text.find('\0')));
}

Id3v1 ParseId3v1(std::string_view last128)
{
    Id3v1 tag;
    if (last128.size() < kTagSize)
        return tag;
    // Only the last 128 bytes count, so a longer buffer may be passed; the title is bytes 3 to 32
    // and the artist 33 to 62, after the "TAG" mark.
    const std::string_view block = last128.substr(last128.size() - kTagSize);
    if (block.substr(0, 3) != "TAG")
        return tag;
    tag.found = true;
    tag.title = DecodeText(TrimTagField(block.substr(3, 30)));
    tag.artist = DecodeText(TrimTagField(block.substr(33, 30)));
    return tag;
}

MpegAudioInfo FindMpegAudioHeader(std::string_view first1024)
{
    MpegAudioInfo info;
    const std::string_view data = first1024.substr(0, kHeaderSearchBytes);
    // Scans for a sync: a 0xFF byte followed by one whose top four bits are all set; the first
    // such pair is taken.
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(data[i]);
        const auto b1 = static_cast<unsigned char>(data[i + 1]);
        if (b0 != 0xFF || (b1 & 0xF0) != 0xF0)
            continue;
        if (i + 2 >= data.size())
            break; // the header's third byte is not in the data
        const auto b2 = static_cast<unsigned char>(data[i + 2]);
        // Bit 3 of the second byte chooses between the MPEG-1 and the lower-rate tables; bits 1
        // and 2 are the layer bits Bitrate and SamplesPerFrame take.
        const bool mpeg1 = (b1 & 0x08) != 0;
        const int layerBits = (b1 >> 1) & 0x03;
        info.found = true;
        info.bitrateKbps = Bitrate(mpeg1, layerBits, b2 >> 4);
        info.sampleRateKhz = (mpeg1 ? kMpeg1RatesKhz : kMpeg2RatesKhz)[(b2 >> 2) & 0x03];
        info.sampleRateHz = (mpeg1 ? kMpeg1RatesHz : kMpeg2RatesHz)[(b2 >> 2) & 0x03];
        info.samplesPerFrame = SamplesPerFrame(mpeg1, layerBits);
        // offset is where the header starts within the data, so the caller can hand on the frame
        // from there.
        info.offset = i;
        break;
    }
    return info;
}

// The four size bytes hold seven bits each: 00 00 02 01 gives 2 * 128 + 1 = 257, plus the 10-byte
// header 267, or 277 when flag bit 4 of byte 5 says a footer follows. Returns 0, no tag, on a
// short head, a missing mark or a size byte with its top bit set.
long long Id3v2Length(std::string_view head)
{
    if (head.size() < kId3v2HeaderSize || head.substr(0, 3) != "ID3")
        return 0;
    long long size = 0;
    for (std::size_t i = 6; i < kId3v2HeaderSize; ++i) {
        const auto b = static_cast<unsigned char>(head[i]);
        if (b & 0x80)
            return 0; // not a synchsafe size: no tag
        size = size << 7 | b;
    }
    const bool footer = (static_cast<unsigned char>(head[5]) & 0x10) != 0;
    return static_cast<long long>(kId3v2HeaderSize) * (footer ? 2 : 1) + size;
}

// Looks for a Xing header after the side information, whose size depends on version and channel
// mode, or else a VBRI header 36 bytes in; either gives a frame count and maybe a byte count. With
// neither, 0 keeps the caller's header bitrate.
int VbrAverageKbps(std::string_view frame, const MpegAudioInfo& header, long long audioBytes)
{
    if (!header.found || header.sampleRateHz == 0 || header.samplesPerFrame == 0
        || frame.size() < 4)
        return 0;
    const auto b1 = static_cast<unsigned char>(frame[1]);
    const bool mpeg1 = (b1 & 0x08) != 0;
    // Channel mode 3 in the fourth byte's top bits is single channel, which has less side
    // information before the Xing mark.
    const bool mono = (static_cast<unsigned char>(frame[3]) >> 6) == 3;
    const std::size_t xing = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    unsigned long frames = 0;
    unsigned long bytes = 0;
    if (frame.size() >= xing + 8 && frame.substr(xing, 4) == "Xing") {
        const unsigned long flags = BigEndian32(frame, xing + 4);
        std::size_t at = xing + 8;
        // Flag bit 0 says a frame count follows and bit 1 a byte count; the byte count moves four
        // bytes on only when the frame count was read.
        if ((flags & 1) && frame.size() >= at + 4) {
            frames = BigEndian32(frame, at);
            at += 4;
        }
        if ((flags & 2) && frame.size() >= at + 4)
            bytes = BigEndian32(frame, at);
    } else if (frame.size() >= 36 + 18 && frame.substr(36, 4) == "VBRI") {
        bytes = BigEndian32(frame, 36 + 10);
        frames = BigEndian32(frame, 36 + 14);
    } else {
        return 0;
    }
    // Without a byte count from the VBR header, the audio bytes the caller measured are used
    // instead.
    const long long length = bytes != 0 ? static_cast<long long>(bytes) : audioBytes;
    if (frames == 0 || length <= 0)
        return 0;
    // bits per second = length * 8 / (frames * samples per frame / rate)
    const double kbps = static_cast<double>(length) * 8.0 * header.sampleRateHz
                        / (static_cast<double>(frames) * header.samplesPerFrame * 1000.0);
    // For 4000000 bytes in 10000 frames of 1152 samples at 44100 Hz: 4000000 * 8 * 44100 / (10000
    // * 1152 * 1000) = 122.5, rounded to 123.
    return static_cast<int>(std::lround(kbps));
}

// readable stays false and nothing else is filled unless the path opens as a regular file; the
// descriptor is closed on every return after the open.
MediaFileFacts InspectMediaFile(const std::string& path, const std::string& extension)
{
    MediaFileFacts facts;
    // Non-blocking, so that a FIFO under a media name cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return facts;
    struct stat info {};
    // fstat on the opened descriptor checks the very file that will be read; a FIFO or device is
    // refused here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return facts;
    }
    facts.readable = true;
    facts.fileSize = static_cast<long long>(info.st_size);

    // Only a file of at least 128 bytes can hold the tag.
    if (facts.fileSize >= static_cast<long long>(kTagSize))
        facts.tag =
            ParseId3v1(ReadAt(fd, facts.fileSize - static_cast<long long>(kTagSize), kTagSize));

    // Only these two extensions are searched for an audio header; for any other, header stays not
    // found.
    facts.isMp3 = EqualsIgnoreCase(extension, ".mp3") || EqualsIgnoreCase(extension, ".rmp");
    if (facts.isMp3) {
        // The audio begins after the ID3v2 tags; a header looked for inside
        // a tag finds a picture's bytes or nothing.
        long long start = 0;
        // At most four tags in a row are passed over; each length is added to start, so the next
        // header is read where the previous tag ends.
        for (int tags = 0; tags < 4; ++tags) {
            const long long length = Id3v2Length(ReadAt(fd, start, kId3v2HeaderSize));
            if (length == 0)
                break;
            start += length;
        }
        // The 64 extra bytes are not searched, as FindMpegAudioHeader stops at 1024; they let a
        // VBR header behind a late frame header still be read.
        const std::string data = ReadAt(fd, start, kHeaderSearchBytes + kVbrHeaderRoom);
        facts.header = FindMpegAudioHeader(data);
        if (facts.header.found) {
            // The audio runs from start to the file's end, less the ID3v1 block when one was
            // found.
            long long audioBytes = facts.fileSize - start;
            if (facts.tag.found)
                audioBytes -= static_cast<long long>(kTagSize);
            const int average = VbrAverageKbps(std::string_view(data).substr(facts.header.offset),
                                               facts.header, audioBytes);
            if (average > 0)
                facts.header.bitrateKbps = average;
        }
    }
    ::close(fd);
    return facts;
}
