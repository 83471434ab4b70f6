#include "playback/key_requests.h"

#include "playback/index_points.h"
#include "playback/volume.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int kIndexBackStep = 20;
constexpr int kIndexBackMax = 50;
constexpr int kSmallestSizeMode = 1;
constexpr int kLargestSizeMode = 5;

// Windowed, the action step changes the video size; in full screen the
// picture size mode changes at once, the picture held still while it is
// laid out again.
void ChangeSize(PlayerState& s, MediaDevice& device, WindowHost& host, int direction)
{
    if (!s.windows.fullScreen) {
        s.requests.shared.action = direction > 0 ? Action::kLarger : Action::kSmaller;
        return;
    }
    device.Pause();
    s.settings.fullScreenSizeMode =
        direction > 0 ? std::min(s.settings.fullScreenSizeMode + 1, kLargestSizeMode)
                      : std::max(s.settings.fullScreenSizeMode - 1, kSmallestSizeMode);
    host.LayoutVideo();
    device.Resume();
}
} // namespace

void TakeKeyRequests(PlayerState& s, MediaDevice& device, IndexStore& index, WaveOut& waveOut,
                     WindowHost& host)
{
    // The track, the speed and the delays wait for the main tick's steps.
    const KeyRequests k = std::exchange(s.requests.keys, KeyRequests());
    KeyRequests& waiting = s.requests.keys;
    waiting.track = k.track;
    waiting.speedStep = k.speedStep;
    waiting.speedReset = k.speedReset;
    waiting.subtitleDelayStep = k.subtitleDelayStep;
    waiting.audioDelayStep = k.audioDelayStep;
    waiting.subtitleLineStep = k.subtitleLineStep;

    if (k.switchFullScreen) {
        if (s.windows.fullScreen)
            host.LeaveFullScreen();
        else
            host.EnterFullScreen();
    } else if (k.leaveFullScreen && s.windows.fullScreen) {
        host.LeaveFullScreen();
    }
    if (k.volumeDown)
        VolumeDown(s, waveOut);
    if (k.volumeUp)
        VolumeUp(s, waveOut);
    if (k.pointJump != 0) {
        RecountPoints(s, device, index);
        if (k.pointJump < 0) {
            PreviousPoint(s, device, index);
            // A second press soon after goes on to the point before.
            s.points.indexBackTimer =
                std::min(s.points.indexBackTimer + kIndexBackStep, kIndexBackMax);
        } else {
            NextPoint(s, device, index);
        }
    }
    if (k.sizeStep != 0)
        ChangeSize(s, device, host, k.sizeStep);
    else if (k.cropMoved)
        device.ApplySourceRect(); // also keeps the pan inside the picture
}
