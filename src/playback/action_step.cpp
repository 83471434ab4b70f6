#include "playback/action_step.h"

#include "lamp_slots.h"
#include "playback/step_entry.h"

#include <algorithm>

namespace {

// A size step pauses, lays the picture out again and resumes where it was.
void ResizeVideo(PlayerState& s, MediaDevice& device, OpenHost& host, int lamp)
{
    s.pendingAction = 0;
    device.Pause();
    host.LayoutVideo();
    s.buttonLitTicks[lamp] = 0;
    if (s.paused != 0)
        device.SeekTo(s.position);
    else
        device.Play();
}
} // namespace

void ActionStep(PlayerState& s, MediaDevice& device, const PlayList& list, OpenHost& host,
                Presentation presentation)
{
    const int action = s.pendingAction;
    const bool fullScreen = presentation == Presentation::kFullScreen;

    if (action == kActionOpen) {
        OpenCurrentEntry(s, device, list, host);
        s.pendingAction = 0;
    } else if (action == kActionPlay) {
        s.searchLevel = 0;
        device.Play();
        s.paused = 0;
        s.pendingAction = 0;
    } else if (action == kActionPause) {
        s.searchLevel = 0;
        device.Pause();
        s.paused = 1;
        s.pendingAction = 0;
    } else if (action == kActionClose) {
        device.Close();
        s.pendingAction = 0;
    } else if (fullScreen && action != 0 && (action == kActionPrevious || s.lastNavButton == 12)) {
        StepBack(s, device, list, host);
        s.pendingAction = 0;
        s.lastNavButton = 0;
    } else if (fullScreen && action != 0 && (action == kActionNext || s.lastNavButton == 13)) {
        StepNext(s, device, list, host);
        s.pendingAction = 0;
        s.lastNavButton = 0;
    } else if (!fullScreen && action == kActionPrevious) {
        StepBack(s, device, list, host);
        s.pendingAction = 0;
    } else if (!fullScreen && action == kActionNext) {
        StepNext(s, device, list, host);
        s.pendingAction = 0;
    } else if (action == kActionRewind || action == kActionFastForward) {
        s.searchLevel = action == kActionRewind ? -2 : 2;
        s.pendingAction = 0;
    } else if (action == kActionEndButtonSearch) {
        s.searchLevel = 0;
        if (s.paused == 0) {
            s.stepHoldTicks = 2;
            device.Play();
        }
        s.pendingAction = 0;
    } else if (action == kActionSmaller) {
        s.videoSizeIndex = std::max(s.videoSizeIndex - 1, -1);
        ResizeVideo(s, device, host, lamp::kSmaller);
    } else if (action == kActionLarger) {
        s.videoSizeIndex = std::min(s.videoSizeIndex + 1, 6);
        ResizeVideo(s, device, host, lamp::kLarger);
    } else if (action == kActionEndOfMedia) {
        // Only a device that has really stopped moves on; otherwise the
        // check repeats on the next tick.
        if (device.StatusMode() == "stopped")
            s.pendingAction = kActionNext;
    }

    if (s.closeRequest == 1) {
        device.Close();
        s.closeRequest = 0;
    }
}
