#pragma once

#include <cstdint>
#include <functional>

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
