#include "playback/tick_requests.h"

#include "playback/search_step.h"

#include <algorithm>
#include <utility>

namespace {
// The index line is measured again after two compositions.
constexpr int kIndexLineRefresh = 2;
} // namespace

bool TakePictureRequests(PlayerState& s)
{
    PictureRequests& window = s.requests.picture;
    PictureRequests& mask = s.requests.mask;
    if (const int step = std::exchange(window.scroll, 0))
        s.requests.shared.searchStep = step;
    if (const int step = std::exchange(mask.scroll, 0))
        s.requests.shared.searchStep = step;
    if (s.tick.stepHoldTicks != 0)
        s.requests.shared.searchStep = 0;

    bool toggled = false;
    bool click = std::exchange(mask.click, false);
    if (!click)
        click = std::exchange(window.click, false) && !s.windows.panelShown;
    bool middle = std::exchange(window.middle, false);
    if (!middle)
        middle = std::exchange(mask.middle, false);
    if (click || middle) {
        s.requests.shared.toggle = true;
        toggled = true;
    }
    return toggled;
}

void TakeStepRequests(PlayerState& s)
{
    if (s.requests.bar.scrollStep != 0) {
        s.requests.shared.searchStep = s.requests.bar.scrollStep;
        s.requests.bar.scrollStep = 0;
    }
    if (s.tick.stepHoldTicks != 0)
        s.requests.shared.searchStep = 0;
    s.tick.stepHoldTicks = std::max(s.tick.stepHoldTicks - 1, 0);
}

bool RunToggleRequest(PlayerState& s, MediaDevice& device)
{
    if (!s.requests.shared.toggle)
        return false;
    if (!s.transport.paused && s.transport.searchLevel != 0)
        device.Play();
    else if (s.transport.paused && s.transport.searchLevel != 0)
        device.Pause();
    else
        device.TogglePlayPause();
    s.transport.searchLevel = 0;
    s.requests.shared.toggle = false;
    s.points.indexDisplayDirty = kIndexLineRefresh;
    return true;
}

void RunSearchStepRequest(PlayerState& s, MediaDevice& device)
{
    if (s.requests.shared.searchStep == 0)
        return;
    s.transport.searchLevel += s.requests.shared.searchStep > 0 ? 1 : -1;
    s.transport.searchLevel = std::clamp(s.transport.searchLevel, -9, 9);
    if (!s.transport.paused && s.transport.searchLevel == 0) {
        s.tick.stepHoldTicks = kSearchEndHoldTicks;
        device.Play();
    }
    s.requests.shared.searchStep = 0;
}

void CountDownTimers(PlayerState& s)
{
    if (s.list.backRepeatTimer > 0)
        s.list.backRepeatTimer -= 1;
    if (s.points.indexBackTimer >= 0)
        s.points.indexBackTimer -= 1;
}
