#pragma once

// Broadcast captions (ARIB STD-B24) written into an MPEG transport stream
// that ffmpeg made: a caption stream the way Japanese broadcasts carry it,
// which no encoder at hand writes. The program map gains a stream of type
// 0x06 on PID 0x130 with a stream identifier descriptor (component tag
// 0x30) and a data component descriptor (captions, profile A); after the
// first video packet come two PES packets (private stream 1, timed with the
// first picture): caption management data, then one caption statement,
// "字幕です" in 8-bit codes with profile A's default sets (G0 Kanji in GL,
// G2 Hiragana in GR).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace broadcast_captions {

using Bytes = std::vector<std::uint8_t>;
constexpr int kPacket = 188;
constexpr int kCaptionPid = 0x130;

// MPEG-2's CRC-32 of a section.
inline std::uint32_t Crc32(const Bytes& data)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::uint8_t byte : data) {
        crc ^= std::uint32_t(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000 ? (crc << 1) ^ 0x04C11DB7 : crc << 1;
    }
    return crc;
}

// CRC-16/CCITT from 0, as a data group ends with.
inline std::uint16_t Crc16(const Bytes& data)
{
    std::uint16_t crc = 0;
    for (std::uint8_t byte : data) {
        crc ^= std::uint16_t(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = std::uint16_t(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

inline void Put16(Bytes& out, std::size_t v)
{
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}
inline void Put24(Bytes& out, std::size_t v)
{
    out.push_back(std::uint8_t(v >> 16));
    Put16(out, v & 0xFFFF);
}

inline int Pid(const std::uint8_t* p) { return (p[1] & 0x1F) << 8 | p[2]; }
inline bool Starts(const std::uint8_t* p) { return (p[1] & 0x40) != 0; }
// Where a packet's payload begins, past any adaptation field.
inline int PayloadAt(const std::uint8_t* p) { return 4 + ((p[3] & 0x20) ? 1 + p[4] : 0); }

// A data group: its id (0 management, 1 the first language's statement),
// its data and its CRC.
inline Bytes DataGroup(int id, const Bytes& data)
{
    Bytes group{std::uint8_t(id << 2), 0, 0};
    Put16(group, data.size());
    group.insert(group.end(), data.begin(), data.end());
    Put16(group, Crc16(group));
    return group;
}

// A synchronised PES packet of private stream 1 holding one data group.
inline Bytes CaptionPes(const Bytes& group, std::uint64_t pts)
{
    Bytes payload{0x80, 0xFF, 0xF0}; // data identifier, private stream id, no header
    payload.insert(payload.end(), group.begin(), group.end());
    Bytes pes{0, 0, 1, 0xBD};
    Put16(pes, payload.size() + 8);
    pes.insert(pes.end(), {0x80, 0x80, 5});
    pes.push_back(std::uint8_t(0x21 | ((pts >> 29) & 0x0E)));
    pes.push_back(std::uint8_t(pts >> 22));
    pes.push_back(std::uint8_t(0x01 | ((pts >> 14) & 0xFE)));
    pes.push_back(std::uint8_t(pts >> 7));
    pes.push_back(std::uint8_t(0x01 | ((pts << 1) & 0xFE)));
    pes.insert(pes.end(), payload.begin(), payload.end());
    return pes;
}

// One transport packet of the caption PID holding all of a short PES packet.
inline Bytes CaptionPacket(const Bytes& pes, int& continuity)
{
    const std::size_t stuffing = 184 - pes.size();
    Bytes packet{0x47, std::uint8_t(0x40 | kCaptionPid >> 8), std::uint8_t(kCaptionPid & 0xFF),
                 std::uint8_t((stuffing ? 0x30 : 0x10) | continuity)};
    continuity = (continuity + 1) & 15;
    if (stuffing) {
        packet.push_back(std::uint8_t(stuffing - 1));
        if (stuffing >= 2) {
            packet.push_back(0);
            packet.insert(packet.end(), stuffing - 2, 0xFF);
        }
    }
    packet.insert(packet.end(), pes.begin(), pes.end());
    return packet;
}

// Writes `out`: the stream `in` with the captions added. False when `in`
// is not the transport stream expected.
inline bool Write(const std::string& in, const std::string& out)
{
    std::ifstream file(in, std::ios::binary);
    const Bytes ts{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (ts.empty() || ts.size() % kPacket != 0)
        return false;
    const std::size_t count = ts.size() / kPacket;
    const auto at = [&](std::size_t i) { return ts.data() + i * kPacket; };

    // The program map's PID, from the program association table.
    std::optional<int> pmtPid;
    for (std::size_t i = 0; i < count && !pmtPid; ++i)
        if (Pid(at(i)) == 0 && Starts(at(i))) {
            const std::uint8_t* s = at(i) + PayloadAt(at(i)) + 1 + at(i)[PayloadAt(at(i))];
            pmtPid = (s[10] & 0x1F) << 8 | s[11];
        }
    if (!pmtPid)
        return false;

    // The program map with the caption stream added; and the video's PID
    // (the map's PCR PID) and the first picture's time.
    Bytes section;
    int videoPid = -1;
    for (std::size_t i = 0; i < count && section.empty(); ++i) {
        if (Pid(at(i)) != *pmtPid || !Starts(at(i)))
            continue;
        const std::uint8_t* s = at(i) + PayloadAt(at(i)) + 1 + at(i)[PayloadAt(at(i))];
        const int length = (s[1] & 0x0F) << 8 | s[2];
        section.assign(s, s + 3 + length - 4); // without its CRC
        videoPid = (s[8] & 0x1F) << 8 | s[9];
    }
    if (section.empty())
        return false;
    section.insert(section.end(), {0x06, std::uint8_t(0xE0 | kCaptionPid >> 8),
                                   std::uint8_t(kCaptionPid & 0xFF), 0xF0, 8,
                                   // stream identifier: component tag 0x30
                                   0x52, 1, 0x30,
                                   // data component: captions (0x0008), profile A
                                   0xFD, 3, 0x00, 0x08, 0x3D});
    const std::size_t length = section.size() + 4 - 3;
    section[1] = std::uint8_t((section[1] & 0xF0) | length >> 8);
    section[2] = std::uint8_t(length);
    const std::uint32_t crc = Crc32(section);
    for (int shift : {24, 16, 8, 0})
        section.push_back(std::uint8_t(crc >> shift));
    if (section.size() + 1 > 184 - 1)
        return false;

    std::optional<std::uint64_t> pts;
    std::size_t firstVideo = 0;
    for (std::size_t i = 0; i < count && !pts; ++i) {
        if (Pid(at(i)) != videoPid || !Starts(at(i)))
            continue;
        const std::uint8_t* h = at(i) + PayloadAt(at(i));
        if (!(h[7] & 0x80))
            return false;
        const std::uint8_t* b = h + 9;
        pts = std::uint64_t((b[0] >> 1) & 7) << 30 | std::uint64_t(b[1]) << 22
              | std::uint64_t(b[2] >> 1) << 15 | std::uint64_t(b[3]) << 7 | (b[4] >> 1);
        firstVideo = i;
    }
    if (!pts)
        return false;

    // Management: free timing, one language (Japanese, 8-bit codes).
    const Bytes management{0x3F, 1, 0x10, 'j', 'p', 'n', 0x80, 0, 0, 0};
    // The statement: clear screen, 字幕 (Kanji in GL), です (Hiragana in GR).
    const Bytes text{0x0C, 0x3B, 0x7A, 0x4B, 0x6B, 0xC7, 0xB9};
    Bytes unit{0x1F, 0x20}; // a unit of statement body
    Put24(unit, text.size());
    unit.insert(unit.end(), text.begin(), text.end());
    Bytes statement{0x3F};
    Put24(statement, unit.size());
    statement.insert(statement.end(), unit.begin(), unit.end());

    int continuity = 0;
    Bytes written;
    for (std::size_t i = 0; i < count; ++i) {
        Bytes packet(at(i), at(i) + kPacket);
        if (Pid(at(i)) == *pmtPid && Starts(at(i))) {
            const int start = PayloadAt(at(i));
            packet[start] = 0; // pointer field
            std::copy(section.begin(), section.end(), packet.begin() + start + 1);
            std::fill(packet.begin() + start + 1 + int(section.size()), packet.end(), 0xFF);
        }
        written.insert(written.end(), packet.begin(), packet.end());
        if (i == firstVideo)
            for (int id : {0, 1}) {
                const Bytes pes = CaptionPes(DataGroup(id, id == 0 ? management : statement), *pts);
                const Bytes caption = CaptionPacket(pes, continuity);
                written.insert(written.end(), caption.begin(), caption.end());
            }
    }
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), std::streamsize(written.size()));
    return true;
}

} // namespace broadcast_captions
