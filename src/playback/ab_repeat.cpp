#include "playback/ab_repeat.h"

namespace {
// The position in milliseconds and in frames, read with the device switched
// to milliseconds and back to the working format afterwards.
void CapturePoint(PlayerState& s, MediaDevice& device, int& pointMs, int& pointFrames)
{
    device.SetTimeFormat(1);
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
    case 1:
        CapturePoint(s, device, s.transport.abPointAMs, s.transport.abPointAFrames);
        s.transport.abRepeatState = 2;
        break;
    case 3:
        CapturePoint(s, device, s.transport.abPointBMs, s.transport.abPointBFrames);
        s.transport.abRepeatState = 4;
        break;
    case 4: {
        const int a = s.transport.timeFormatMs != 0 ? s.transport.abPointAMs : s.transport.abPointAFrames;
        const int b = s.transport.timeFormatMs != 0 ? s.transport.abPointBMs : s.transport.abPointBFrames;
        // B before A leaves no stretch: every tick returns to A.
        if (a >= position || position >= b) {
            device.Pause();
            device.SeekTo(a + 1);
            if (s.transport.paused == 0 && s.transport.searchLevel == 0)
                device.Play();
        }
        break;
    }
    default:
        break;
    }
}
