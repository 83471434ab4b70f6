/*
 * Holds the packed volume value and pushes its left-channel percentage to a sink whenever the
 * value or the sink changes. It also stores that value as decimal text in a file in the program
 * folder and restores it from there.
 */
#include "platform/wave_out.h"

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/read_file.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

void WaveOut::SetVolume(std::uint32_t value)
{
    value_ = value;
    if (sink_)
        sink_(PercentOf(value_));
}

void WaveOut::SetSink(Sink sink)
{
    // A new sink gets the current volume at once, so it starts in step without waiting for the
    // next SetVolume.
    sink_ = std::move(sink);
    if (sink_)
        sink_(PercentOf(value_));
}

void RestoreVolume(WaveOut& waveOut, const std::string& programFolder)
{
    std::string text;
    if (!ReadRegularFile(programFolder + kVolumeFileName, text, 64))
        return;
    // Line ends are dropped so that the CR LF KeepVolume writes does not stop the parse.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Anything but a whole number that fits is not a volume: it stays as it is.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty())
        waveOut.SetVolume(value);
}

bool KeepVolume(const WaveOut& waveOut, const std::string& programFolder)
{
    return KeepVolume(waveOut.GetVolume(), programFolder);
}

bool KeepVolume(std::uint32_t volume, const std::string& programFolder)
{
    const std::string path = programFolder + kVolumeFileName;
    if (ReplaceFile(path, std::to_string(volume) + "\r\n"))
        return true;
    qCWarning(lcFiles) << "cannot keep the volume in" << path.c_str() << "-"
                       << std::strerror(errno);
    return false;
}
