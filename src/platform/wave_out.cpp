#include "platform/wave_out.h"

#include <utility>

void WaveOut::SetVolume(std::uint32_t value)
{
    value_ = value;
    if (sink_)
        sink_(PercentOf(value_));
}

void WaveOut::SetSink(Sink sink)
{
    sink_ = std::move(sink);
    if (sink_)
        sink_(PercentOf(value_));
}
