#include "playback/action_step.h"

#include "lamp_slots.h"
#include "playback/step_entry.h"

#include <algorithm>

namespace {

// A size step pauses, lays the picture out again and resumes where it was.
void ResizeVideo(PlayerState& s, MediaDevice& device, OpenHost& host, int lamp)
{
    s.transport.pendingAction = 0;
    device.Pause();
    host.LayoutVideo();
    s.bar.buttonLitTicks[lamp] = 0;
    if (s.transport.paused != 0)
        device.SeekTo(s.transport.position);
    else
        device.Play();
}
} // namespace

void ActionStep(PlayerState& s, MediaDevice& device, const PlayList& list, OpenHost& host,
                Presentation presentation)
{
    const int action = s.transport.pendingAction;
    const bool fullScreen = presentation == Presentation::kFullScreen;

    if (action == kActionOpen) {
        OpenCurrentEntry(s, device, list, host);
        s.transport.pendingAction = 0;
    } else if (action == kActionPlay) {
        s.transport.searchLevel = 0;
        device.Play();
        s.transport.paused = 0;
        s.transport.pendingAction = 0;
    } else if (action == kActionPause) {
        s.transport.searchLevel = 0;
        device.Pause();
        s.transport.paused = 1;
        s.transport.pendingAction = 0;
    } else if (action == kActionClose) {
        device.Close();
        s.transport.pendingAction = 0;
    } else if (fullScreen && action != 0 && (action == kActionPrevious || s.transport.lastNavButton == 12)) {
        StepBack(s, device, list, host);
        s.transport.pendingAction = 0;
        s.transport.lastNavButton = 0;
    } else if (fullScreen && action != 0 && (action == kActionNext || s.transport.lastNavButton == 13)) {
        StepNext(s, device, list, host);
        s.transport.pendingAction = 0;
        s.transport.lastNavButton = 0;
    } else if (!fullScreen && action == kActionPrevious) {
        StepBack(s, device, list, host);
        s.transport.pendingAction = 0;
    } else if (!fullScreen && action == kActionNext) {
        StepNext(s, device, list, host);
        s.transport.pendingAction = 0;
    } else if (action == kActionRewind || action == kActionFastForward) {
        s.transport.searchLevel = action == kActionRewind ? -2 : 2;
        s.transport.pendingAction = 0;
    } else if (action == kActionEndButtonSearch) {
        s.transport.searchLevel = 0;
        if (s.transport.paused == 0) {
            s.tick.stepHoldTicks = 2;
            device.Play();
        }
        s.transport.pendingAction = 0;
    } else if (action == kActionSmaller) {
        s.settings.videoSizeIndex = std::max(s.settings.videoSizeIndex - 1, -1);
        ResizeVideo(s, device, host, lamp::kSmaller);
    } else if (action == kActionLarger) {
        s.settings.videoSizeIndex = std::min(s.settings.videoSizeIndex + 1, 6);
        ResizeVideo(s, device, host, lamp::kLarger);
    } else if (action == kActionEndOfMedia) {
        // Only a device that has really stopped moves on; otherwise the
        // check repeats on the next tick.
        if (device.StatusMode() == "stopped")
            s.transport.pendingAction = kActionNext;
    }

    if (s.transport.closeRequest == 1) {
        device.Close();
        s.transport.closeRequest = 0;
    }
}
