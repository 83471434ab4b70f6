#include "playback/ab_repeat.h"

namespace {
// The position in milliseconds and in frames, read with the device switched
// to milliseconds and back to the working format afterwards.
void CapturePoint(PlayerState& s, MediaDevice& device, int& pointMs, int& pointFrames)
{
    device.SetTimeFormat(TimeFormat::kMilliseconds);
    const int ms = device.StatusPosition();
    s.transport.position = ms;
    pointMs = ms;
    if (s.media.lengthFrames == s.media.lengthMs || s.media.lengthFrames <= 0)
        pointFrames = ms;
    else
        pointFrames = static_cast<int>(ms / (double(s.media.lengthMs) / s.media.lengthFrames));
    device.SetTimeFormat(s.transport.timeFormatMs);
    s.transport.position = device.StatusPosition();
}
} // namespace

void AbRepeatStep(PlayerState& s, MediaDevice& device, int position)
{
    switch (s.transport.abRepeatState) {
    case AbRepeat::kTakeA:
        CapturePoint(s, device, s.transport.abPointAMs, s.transport.abPointAFrames);
        s.transport.abRepeatState = AbRepeat::kHoldsA;
        break;
    case AbRepeat::kTakeB:
        CapturePoint(s, device, s.transport.abPointBMs, s.transport.abPointBFrames);
        s.transport.abRepeatState = AbRepeat::kLooping;
        break;
    case AbRepeat::kLooping: {
        const bool ms = s.transport.timeFormatMs == TimeFormat::kMilliseconds;
        const int a = ms ? s.transport.abPointAMs : s.transport.abPointAFrames;
        const int b = ms ? s.transport.abPointBMs : s.transport.abPointBFrames;
        // B before A leaves no stretch: every tick returns to A.
        if (a >= position || position >= b) {
            device.Pause();
            device.SeekTo(a + 1);
            if (!s.transport.paused && s.transport.searchLevel == 0)
                device.Play();
        }
        break;
    }
    default: break;
    }
}
