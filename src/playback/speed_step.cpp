#include "playback/speed_step.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>

int SteppedSpeed(int percent, int direction)
{
    return std::clamp(percent + direction * speed::kStepPercent, speed::kMinPercent,
                      speed::kMaxPercent);
}

int CycledSpeed(int percent)
{
    static constexpr int kCycle[] = {100, 125, 150, 200, 75};
    constexpr int kCount = static_cast<int>(std::size(kCycle));
    for (int i = 0; i < kCount; ++i)
        if (kCycle[i] == percent)
            return kCycle[(i + 1) % kCount];
    return 100;
}

int SpeedForRate(double rate)
{
    if (std::isnan(rate))
        return -1;
    const double percent =
        std::clamp(rate * 100.0, double(speed::kMinPercent), double(speed::kMaxPercent));
    return static_cast<int>(std::lround(percent));
}

std::string SpeedLabel(int percent)
{
    char text[32];
    std::snprintf(text, sizeof text, "×%d.%02d", percent / 100, percent % 100);
    return text;
}

std::string DelayLabel(TrackKind kind, int ms)
{
    char text[48];
    const int tenths = static_cast<int>(std::lround(std::abs(ms) / 100.0));
    std::snprintf(text, sizeof text, "%s %c%d.%ds", kind == TrackKind::kSubtitle ? "字" : "音",
                  ms < 0 ? '-' : '+', tenths / 10, tenths % 10);
    return text;
}

namespace {
// Marquee steps a delay's label stays, as a track's does.
constexpr int kLabelSteps = 6;

int SteppedDelay(int ms, int steps)
{
    return std::clamp(ms + steps * speed::kDelayStepMs, -speed::kDelayLimitMs,
                      speed::kDelayLimitMs);
}

void ShowDelay(PlayerState& s, TrackKind kind, int ms)
{
    s.bar.trackLabel = DelayLabel(kind, ms);
    s.bar.trackLabelTimer = kLabelSteps;
}
} // namespace

bool TakeSpeedRequests(PlayerState& s, MediaDevice& device)
{
    KeyRequests& keys = s.requests.keys;
    const bool reset = std::exchange(keys.speedReset, false);
    const int step = std::exchange(keys.speedStep, 0);
    const bool cycle = std::exchange(s.requests.bar.speedCycle, false);
    const std::optional<int> rate = std::exchange(s.requests.remote.speedPercent, std::nullopt);
    const int lines = std::exchange(keys.subtitleLineStep, 0);
    const int subtitleSteps = std::exchange(keys.subtitleDelayStep, 0);
    const int audioSteps = std::exchange(keys.audioDelayStep, 0);

    int& percent = s.transport.speedPercent;
    if (reset)
        percent = 100;
    if (step != 0)
        percent = SteppedSpeed(percent, step);
    if (cycle)
        percent = CycledSpeed(percent);
    if (rate)
        percent = std::clamp(*rate, speed::kMinPercent, speed::kMaxPercent);

    // The delays belong to the file open; with none there is nothing to move.
    if (s.transport.mediaClosed)
        return false;
    bool labelled = false;
    if (lines != 0) {
        s.transport.subtitleDelayMs =
            std::clamp(device.StepSubtitles(lines), -speed::kDelayLimitMs, speed::kDelayLimitMs);
        ShowDelay(s, TrackKind::kSubtitle, s.transport.subtitleDelayMs);
        labelled = true;
    }
    if (subtitleSteps != 0) {
        s.transport.subtitleDelayMs = SteppedDelay(s.transport.subtitleDelayMs, subtitleSteps);
        ShowDelay(s, TrackKind::kSubtitle, s.transport.subtitleDelayMs);
        labelled = true;
    }
    if (audioSteps != 0) {
        s.transport.audioDelayMs = SteppedDelay(s.transport.audioDelayMs, audioSteps);
        ShowDelay(s, TrackKind::kAudio, s.transport.audioDelayMs);
        labelled = true;
    }
    return labelled;
}

void SpeedStep(const PlayerState& s, MediaDevice& device)
{
    device.SetSpeed(s.transport.speedPercent);
    device.SetDelays(s.transport.subtitleDelayMs, s.transport.audioDelayMs);
}
