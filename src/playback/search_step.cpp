#include "playback/search_step.h"

#include "lamp_slots.h"

#include <algorithm>

namespace {
// Offsets in a row of searchSpeeds.
constexpr int kPlayingForward = 0;
constexpr int kPlayingBackward = 1;
constexpr int kPausedForward = 2;
constexpr int kPausedBackward = 3;

bool SearchLampLit(const PlayerState& s)
{
    return s.buttonLitTicks[lamp::kRewind] > 0 || s.buttonLitTicks[lamp::kFastForward] > 0;
}

int ButtonSpeed(const PlayerState& s, int offset)
{
    const int row = s.searchButton == 1 ? 1 : 0;
    return s.searchSpeeds[row * 4 + offset];
}

int Sign(int level) { return level > 0 ? 1 : -1; }

// A search key (comma, period, an arrow) was let go since the last step.
bool SearchKeyReleased(PlayerState& s)
{
    const bool released = s.keyFlags == 0 && s.previousKeyFlags != 0;
    s.previousKeyFlags = s.keyFlags;
    return released;
}
} // namespace

SearchPlan BeginSearchStep(PlayerState& s, Presentation presentation)
{
    SearchPlan plan;
    if (s.searchLevel == 0)
        return plan;
    const bool windowed = presentation == Presentation::kWindowed;

    if (s.mediaClosed != 0) {
        // With no file open the search keys and the wheel browse the list,
        // once the marquee has settled: the first turn only shows the
        // selection, later turns move it.
        if (windowed && s.titleStepTicks >= 5 && s.playListCount != 0) {
            if (s.selectionPending == 0)
                s.selectionPending = 1;
            else
                s.pendingAction = s.searchLevel > 0 ? kActionNext : kActionPrevious;
        }
        s.searchLevel = 0;
        return plan;
    }

    if (windowed) {
        if (s.buttonLitTicks[lamp::kRewind] > 0) {
            s.searchLevel = -1;
            plan.buttonSearch = true;
        }
        if (s.buttonLitTicks[lamp::kFastForward] > 0) {
            s.searchLevel = 1;
            plan.buttonSearch = true;
        }
    }

    plan.active = true;
    if (s.paused == 0) {
        plan.unit = s.wheelModePlaying;
        if (s.knobMode == 2)
            plan.unit = 0;
        else if (windowed && SearchLampLit(s))
            plan.unit = 0;
        if (windowed && s.searchButton == 1) {
            plan.unit = 1;
            s.searchLevel = Sign(s.searchLevel);
        }
    } else {
        plan.paused = true;
        plan.unit = s.wheelModePaused;
        s.frameStep = plan.unit == 0 ? 1 : 0;
        if (windowed) {
            if (s.knobMode == 1) {
                s.frameStep = 1;
            } else if (s.knobMode == 2) {
                s.frameStep = 0;
                plan.unit = 1;
            } else if (s.keyFlags != 0 || SearchLampLit(s)) {
                s.frameStep = 0;
                plan.unit = 0;
            }
        } else if (s.keyFlags != 0) {
            s.frameStep = 0;
            plan.unit = 0;
        }
        if (s.frameStep == 1)
            s.searchLevel = Sign(s.searchLevel);
    }
    return plan;
}

void FinishSearchStep(PlayerState& s, MediaDevice& device, const SearchPlan& plan)
{
    // Play, pause, the end of a button search or an open in between ends
    // the search before it moves.
    if (plan.active && s.searchLevel != 0) {
        const bool forward = s.searchLevel > 0;
        if (!plan.paused) {
            if (plan.buttonSearch)
                device.SeekRelative(3, ButtonSpeed(s, forward ? kPlayingForward : kPlayingBackward));
            else
                device.SeekRelative(1, plan.unit);
            if (SearchKeyReleased(s)) {
                s.searchLevel = 0;
                device.Play();
            }
        } else {
            if (plan.buttonSearch)
                device.SeekRelative(3, ButtonSpeed(s, forward ? kPausedForward : kPausedBackward));
            else if (s.frameStep == 0)
                device.SeekRelative(1, plan.unit);
            else
                device.SeekRelative(0, 2); // one frame
            if (SearchKeyReleased(s))
                s.searchLevel = 0;
            if (s.frameStep == 1)
                s.searchLevel = 0; // a frame step moves once per request
        }
    }
    s.frameStep = 0;
}

void SearchStep(PlayerState& s, MediaDevice& device, Presentation presentation)
{
    const SearchPlan plan = BeginSearchStep(s, presentation);
    FinishSearchStep(s, device, plan);
}
