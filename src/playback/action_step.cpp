#include "playback/action_step.h"

#include "playback/resume_step.h"
#include "playback/search_step.h"
#include "playback/step_entry.h"
#include "playback/unplayable_entry.h"
#include "player_codes.h"

#include <algorithm>

namespace {

// A size step pauses, lays the picture out again and resumes where it was.
void ResizeVideo(PlayerState& s, MediaDevice& device, OpenHost& host, int lamp)
{
    s.requests.shared.action = Action::kNone;
    device.Pause();
    host.LayoutVideo();
    s.bar.buttonLitTicks[lamp] = 0;
    device.Resume();
}
} // namespace

void ActionStep(PlayerState& s, MediaDevice& device, OpenHost& host, Presentation presentation)
{
    const Action action = s.requests.shared.action;
    const bool fullScreen = presentation == Presentation::kFullScreen;

    if (action == Action::kOpen) {
        OpenCurrentEntry(s, device, host);
        s.requests.shared.action = Action::kNone;
    } else if (action == Action::kPlay) {
        s.transport.searchLevel = 0;
        device.Play();
        s.transport.paused = false;
        s.requests.shared.action = Action::kNone;
    } else if (action == Action::kPause) {
        s.transport.searchLevel = 0;
        device.Pause();
        s.transport.paused = true;
        s.requests.shared.action = Action::kNone;
    } else if (action == Action::kClose) {
        device.Close();
        s.requests.shared.action = Action::kNone;
    } else if (fullScreen && action != Action::kNone
               && (action == Action::kPrevious
                   || s.transport.lastNavButton == NavButton::kBackRight)) {
        StepBack(s, device, host);
        s.requests.shared.action = Action::kNone;
        s.transport.lastNavButton = NavButton::kNone;
    } else if (fullScreen && action != Action::kNone
               && (action == Action::kNext || s.transport.lastNavButton == NavButton::kNextRight)) {
        StepNext(s, device, host);
        s.requests.shared.action = Action::kNone;
        s.transport.lastNavButton = NavButton::kNone;
    } else if (!fullScreen && action == Action::kPrevious) {
        StepBack(s, device, host);
        s.requests.shared.action = Action::kNone;
    } else if (!fullScreen && action == Action::kNext) {
        StepNext(s, device, host);
        s.requests.shared.action = Action::kNone;
    } else if (action == Action::kRewind || action == Action::kFastForward) {
        s.transport.searchLevel = action == Action::kRewind ? -2 : 2;
        s.requests.shared.action = Action::kNone;
    } else if (action == Action::kEndButtonSearch) {
        s.transport.searchLevel = 0;
        if (!s.transport.paused) {
            s.tick.stepHoldTicks = kSearchEndHoldTicks;
            device.Play();
        }
        s.requests.shared.action = Action::kNone;
    } else if (action == Action::kSmaller) {
        s.video.sizeFitted = false; // the step chosen now is the user's own
        s.settings.videoSizeIndex = std::max(s.settings.videoSizeIndex - 1, -1);
        ResizeVideo(s, device, host, lamp::kSmaller);
    } else if (action == Action::kLarger) {
        s.video.sizeFitted = false;
        s.settings.videoSizeIndex = std::min(s.settings.videoSizeIndex + 1, 6);
        ResizeVideo(s, device, host, lamp::kLarger);
    } else if (action == Action::kEndOfMedia) {
        // Only a device that has really stopped moves on; otherwise the
        // check repeats on the next tick. A device with nothing open any
        // more (the engine gave the file up) is passed over like a file
        // that never opened.
        const DeviceMode mode = device.StatusMode();
        if (mode == DeviceMode::kStopped) {
            // Played to its end, it starts at the beginning next time.
            ForgetOpenResumePoint(s);
            s.requests.shared.action = Action::kNext;
        } else if (mode == DeviceMode::kNotOpen) {
            s.requests.shared.action = Action::kNone;
            MarkUnplayable(s, device);
        }
    }

    if (s.requests.bar.close) {
        // STOP rewinds: the next play starts at the beginning.
        ForgetOpenResumePoint(s);
        device.Close();
        s.requests.bar.close = false;
    }
}
