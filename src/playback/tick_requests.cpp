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
    PictureInput& window = s.windows.fullScreenInput;
    PictureInput& mask = s.windows.maskInput;
    if (const int step = std::exchange(window.scrollRequest, 0))
        s.tick.searchStepRequest = step;
    if (const int step = std::exchange(mask.scrollRequest, 0))
        s.tick.searchStepRequest = step;
    if (s.tick.stepHoldTicks != 0)
        s.tick.searchStepRequest = 0;

    bool toggled = false;
    bool click = std::exchange(mask.clickRequest, false);
    if (!click)
        click = std::exchange(window.clickRequest, false) && !s.windows.panelShown;
    bool middle = std::exchange(window.middleRequest, false);
    if (!middle)
        middle = std::exchange(mask.middleRequest, false);
    if (click || middle) {
        s.tick.toggleRequest = true;
        toggled = true;
    }
    return toggled;
}

void TakeStepRequests(PlayerState& s)
{
    if (s.tick.scrollStepRequest != 0) {
        s.tick.searchStepRequest = s.tick.scrollStepRequest;
        s.tick.scrollStepRequest = 0;
    }
    if (s.tick.stepHoldTicks != 0)
        s.tick.searchStepRequest = 0;
    s.tick.stepHoldTicks = std::max(s.tick.stepHoldTicks - 1, 0);
}

bool RunToggleRequest(PlayerState& s, MediaDevice& device)
{
    if (!s.tick.toggleRequest)
        return false;
    if (!s.transport.paused && s.transport.searchLevel != 0)
        device.Play();
    else if (s.transport.paused && s.transport.searchLevel != 0)
        device.Pause();
    else
        device.TogglePlayPause();
    s.transport.searchLevel = 0;
    s.tick.toggleRequest = false;
    s.points.indexDisplayDirty = kIndexLineRefresh;
    return true;
}

void RunSearchStepRequest(PlayerState& s, MediaDevice& device)
{
    if (s.tick.searchStepRequest == 0)
        return;
    s.transport.searchLevel += s.tick.searchStepRequest > 0 ? 1 : -1;
    s.transport.searchLevel = std::clamp(s.transport.searchLevel, -9, 9);
    if (!s.transport.paused && s.transport.searchLevel == 0) {
        s.tick.stepHoldTicks = kSearchEndHoldTicks;
        device.Play();
    }
    s.tick.searchStepRequest = 0;
}

void CountDownTimers(PlayerState& s)
{
    if (s.list.backRepeatTimer > 0)
        s.list.backRepeatTimer -= 1;
    if (s.points.indexBackTimer >= 0)
        s.points.indexBackTimer -= 1;
}
