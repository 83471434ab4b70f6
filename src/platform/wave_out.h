#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The wave-out volume of device 0: a 32-bit value, left channel in the low
// word and right channel in the high word. Reading returns exactly what was
// last written; the left word drives the output volume of the media device.
class WaveOut {
public:
    using Sink = std::function<void(double percent)>;

    std::uint32_t GetVolume() const { return value_; }
    void SetVolume(std::uint32_t value);

    // Where the volume goes (the media device); applied at once.
    void SetSink(Sink sink);

    // The output volume in per cent that a value stands for (linear, 65535 = 100).
    static double PercentOf(std::uint32_t value) { return (value & 0xFFFFu) * 100.0 / 65535.0; }

private:
    std::uint32_t value_ = 0xFFFFFFFFu;
    Sink sink_;
};

// The volume is kept between runs, as a system mixer would keep it: in a small
// file of its own in the program folder, its value in decimal.
inline constexpr char kVolumeFileName[] = "QB01.vol";
// Sets the kept volume when the file holds one; otherwise the volume stays.
void RestoreVolume(WaveOut& waveOut, const std::string& programFolder);
// False (and logged) when the file cannot be written.
bool KeepVolume(const WaveOut& waveOut, const std::string& programFolder);
bool KeepVolume(std::uint32_t volume, const std::string& programFolder);
