#include "playback/ab_repeat.h"

namespace {
// The position in milliseconds and in frames, read with the device switched
// to milliseconds and back to the working format afterwards.
void CapturePoint(PlayerState& s, MediaDevice& device, int& pointMs, int& pointFrames)
{
    device.SetTimeFormat(1);
    const int ms = device.StatusPosition();
    s.position = ms;
    pointMs = ms;
    if (s.lengthFrames == s.lengthMs || s.lengthFrames <= 0)
        pointFrames = ms;
    else
        pointFrames = static_cast<int>(ms / (double(s.lengthMs) / s.lengthFrames));
    device.SetTimeFormat(s.timeFormatMs);
    s.position = device.StatusPosition();
}
} // namespace

void AbRepeatStep(PlayerState& s, MediaDevice& device, int position)
{
    switch (s.abRepeatState) {
    case 1:
        CapturePoint(s, device, s.abPointAMs, s.abPointAFrames);
        s.abRepeatState = 2;
        break;
    case 3:
        CapturePoint(s, device, s.abPointBMs, s.abPointBFrames);
        s.abRepeatState = 4;
        break;
    case 4: {
        const int a = s.timeFormatMs != 0 ? s.abPointAMs : s.abPointAFrames;
        const int b = s.timeFormatMs != 0 ? s.abPointBMs : s.abPointBFrames;
        // B before A leaves no stretch: every tick returns to A.
        if (a >= position || position >= b) {
            device.Pause();
            device.SeekTo(a + 1);
            if (s.paused == 0 && s.searchLevel == 0)
                device.Play();
        }
        break;
    }
    default:
        break;
    }
}
