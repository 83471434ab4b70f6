#pragma once

// Small bitmap files for the skin tests: any size and depth, one colour.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline void PutU32(std::vector<char>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

// A bitmap of the given size and depth, filled with one colour (blue, green, red).
inline std::vector<char> Bitmap(int width, int height, int bits, std::uint8_t b, std::uint8_t g,
                                std::uint8_t r)
{
    const int rowBytes = (width * bits / 8 + 3) & ~3;
    std::vector<char> bytes(54 + std::size_t(rowBytes) * std::abs(height));
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 2, std::uint32_t(bytes.size()));
    PutU32(bytes, 10, 54);
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, std::uint32_t(width));
    PutU32(bytes, 22, std::uint32_t(height));
    bytes[26] = 1;
    bytes[28] = char(bits);
    for (std::size_t i = 54; i + 2 < bytes.size(); i += 3) {
        bytes[i] = char(b);
        bytes[i + 1] = char(g);
        bytes[i + 2] = char(r);
    }
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}
