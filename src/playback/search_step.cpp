#include "playback/search_step.h"

#include "player_codes.h"

#include <algorithm>

namespace {
// Offsets in a row of searchSpeeds.
constexpr int kPlayingForward = 0;
constexpr int kPlayingBackward = 1;
constexpr int kPausedForward = 2;
constexpr int kPausedBackward = 3;

bool SearchLampLit(const PlayerState& s)
{
    return s.bar.buttonLitTicks[lamp::kRewind] > 0 || s.bar.buttonLitTicks[lamp::kFastForward] > 0;
}

int ButtonSpeed(const PlayerState& s, int offset)
{
    const int row = s.transport.searchButton == SearchButton::kRight ? 1 : 0;
    return s.settings.searchSpeeds[row * 4 + offset];
}

int Sign(int level) { return level > 0 ? 1 : -1; }

// A search key (comma, period, an arrow) was let go since the last step.
bool SearchKeyReleased(PlayerState& s)
{
    const bool released = s.transport.keyFlags == 0 && s.transport.previousKeyFlags != 0;
    s.transport.previousKeyFlags = s.transport.keyFlags;
    return released;
}
// A backward search (the wheel, the keys, the dial's level) that reached
// the start has nowhere further to go: it ends there. A held REW goes on
// until it is let go.
bool EndsAtTheStart(const SearchPlan& plan, bool forward, int reached)
{
    return !forward && !plan.buttonSearch && reached <= 0;
}
} // namespace

SearchPlan BeginSearchStep(PlayerState& s, Presentation presentation)
{
    SearchPlan plan;
    if (s.transport.searchLevel == 0)
        return plan;
    const bool windowed = presentation == Presentation::kWindowed;

    if (s.transport.mediaClosed) {
        // With no file open the search keys and the wheel browse the list,
        // once the marquee has settled: the first turn only shows the
        // selection, later turns move it.
        if (windowed && s.bar.titleStepTicks >= 5 && s.list.playListCount() != 0) {
            if (!s.list.selectionPending)
                s.list.selectionPending = true;
            else
                s.requests.shared.action =
                    s.transport.searchLevel > 0 ? Action::kNext : Action::kPrevious;
        }
        s.transport.searchLevel = 0;
        return plan;
    }

    if (windowed) {
        if (s.bar.buttonLitTicks[lamp::kRewind] > 0) {
            s.transport.searchLevel = -1;
            plan.buttonSearch = true;
        }
        if (s.bar.buttonLitTicks[lamp::kFastForward] > 0) {
            s.transport.searchLevel = 1;
            plan.buttonSearch = true;
        }
    }

    plan.active = true;
    if (!s.transport.paused) {
        plan.unit = s.settings.wheelModePlaying;
        if (s.bar.knobMode == KnobMode::kRing)
            plan.unit = 0;
        else if (windowed && SearchLampLit(s))
            plan.unit = 0;
        if (windowed && s.transport.searchButton == SearchButton::kRight) {
            plan.unit = 1;
            s.transport.searchLevel = Sign(s.transport.searchLevel);
        }
    } else {
        plan.paused = true;
        plan.unit = s.settings.wheelModePaused;
        s.transport.frameStep = plan.unit == 0 ? 1 : 0;
        if (windowed) {
            if (s.bar.knobMode == KnobMode::kDial) {
                s.transport.frameStep = true;
            } else if (s.bar.knobMode == KnobMode::kRing) {
                s.transport.frameStep = false;
                plan.unit = 1;
            } else if (s.transport.keyFlags != 0 || SearchLampLit(s)) {
                s.transport.frameStep = false;
                plan.unit = 0;
            }
        } else if (s.transport.keyFlags != 0) {
            s.transport.frameStep = false;
            plan.unit = 0;
        }
        if (s.transport.frameStep)
            s.transport.searchLevel = Sign(s.transport.searchLevel);
    }
    return plan;
}

void FinishSearchStep(PlayerState& s, MediaDevice& device, const SearchPlan& plan)
{
    // Play, pause, the end of a button search or an open in between ends
    // the search before it moves.
    if (plan.active && s.transport.searchLevel != 0) {
        const bool forward = s.transport.searchLevel > 0;
        int reached = 0;
        if (!plan.paused) {
            if (plan.buttonSearch)
                reached = device.SeekRelative(
                    SeekMode::kOffsetMilliseconds,
                    ButtonSpeed(s, forward ? kPlayingForward : kPlayingBackward));
            else
                reached = device.SeekRelative(SeekMode::kMillisecondsByLevel, plan.unit);
            if (SearchKeyReleased(s)) {
                s.transport.searchLevel = 0;
                device.Play();
            } else if (EndsAtTheStart(plan, forward, reached)) {
                // As the release of REW: play on from the start.
                s.transport.searchLevel = 0;
                s.tick.stepHoldTicks = kSearchEndHoldTicks;
                device.Play();
            }
        } else {
            if (plan.buttonSearch)
                reached =
                    device.SeekRelative(SeekMode::kOffsetMilliseconds,
                                        ButtonSpeed(s, forward ? kPausedForward : kPausedBackward));
            else if (!s.transport.frameStep)
                reached = device.SeekRelative(SeekMode::kMillisecondsByLevel, plan.unit);
            else
                device.SeekRelative(SeekMode::kFramesByLevel, seek_unit::kOne); // one frame
            // Paused, a search that reached the start stays there, paused.
            if (SearchKeyReleased(s)
                || (!s.transport.frameStep && EndsAtTheStart(plan, forward, reached)))
                s.transport.searchLevel = 0;
            if (s.transport.frameStep)
                s.transport.searchLevel = 0; // a frame step moves once per request
        }
    }
    s.transport.frameStep = false;
}

void SearchStep(PlayerState& s, MediaDevice& device, Presentation presentation)
{
    const SearchPlan plan = BeginSearchStep(s, presentation);
    FinishSearchStep(s, device, plan);
}
