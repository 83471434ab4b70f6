#include "playback/panel_requests.h"

#include "player_codes.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int kLastScanMode = scan_line_mode::kMode5;
constexpr int kMaxMaskSize = 25;
constexpr int kLastSizeIndex = 4;
constexpr int kPageStep = 5;

// The position a place of the position bar stands for: the media length
// scaled by it, in single precision, as the bar's position is read back (SetPanelBar).
int SeekTargetOf(const PanelValues& panel, int place)
{
    return static_cast<int>(static_cast<float>(panel.mediaLength) / 2048.0f
                            * static_cast<float>(place));
}
} // namespace

void PressPlayPause(PanelValues& panel, PanelRequests& asks)
{
    asks.button = panel.playToggle;
    panel.playToggle = panel.playToggle != 1 ? 1 : 0;
}

void PressNext(PanelValues&, PanelRequests& asks) { asks.button = panel_button::kNext; }

void PressBack(PanelValues&, PanelRequests& asks) { asks.button = panel_button::kBack; }

void ToggleCaption(PanelValues& panel) { panel.captionChecked = !panel.captionChecked; }

void StepScanMode(Settings& settings, int step)
{
    settings.scanLineMode = std::clamp(settings.scanLineMode + step, 0, kLastScanMode);
}

void StepMaskTop(Settings& settings, int step)
{
    settings.lineMaskSize1 = std::clamp(settings.lineMaskSize1 + step, 0, kMaxMaskSize);
}

void StepMaskBottom(Settings& settings, int step)
{
    settings.lineMaskSize2 = std::clamp(settings.lineMaskSize2 + step, 0, kMaxMaskSize);
}

void StepSizeMode(PanelValues& panel, PanelRequests& asks, int step)
{
    panel.sizeModeIndex = std::clamp(panel.sizeModeIndex + step, 0, kLastSizeIndex);
    asks.sizeModeChanged = true;
}

int ScrollPanelBar(PanelValues& panel, PanelRequests& asks, PanelBar bar, PanelScroll scroll,
                   int current, int thumb)
{
    int v = current;
    switch (scroll) {
    case PanelScroll::kLineLeft: v = current - 1; break;
    case PanelScroll::kLineRight: v = current + 1; break;
    case PanelScroll::kPageLeft: v = current - kPageStep; break;
    case PanelScroll::kPageRight: v = current + kPageStep; break;
    case PanelScroll::kLeft: v = 0; break;
    case PanelScroll::kRight: v = kPanelBarMax; break;
    case PanelScroll::kThumbPosition:
    case PanelScroll::kThumbTrack: v = thumb; break;
    case PanelScroll::kEndScroll: break;
    }
    v = std::clamp(v, 0, kPanelBarMax);
    if (bar == PanelBar::kVolume) {
        panel.volumeBar = v;
        panel.volumePos = v;
        asks.volumeMoved = true;
    } else {
        panel.positionBar = v;
        asks.positionMoved = true;
        panel.seekTarget = SeekTargetOf(panel, v);
    }
    return v;
}

void SetPanelBar(PanelValues& panel, PanelBarKind kind, int value)
{
    switch (kind) {
    case PanelBarKind::kLength: panel.mediaLength = std::max(value, 0); break;
    case PanelBarKind::kPosition: {
        // The position the bar's own place asks for keeps it there: scaled
        // back and truncated it could stand one lower, and a step of one
        // to the right would come back to where it started, again and again.
        if (panel.mediaLength > 0 && value > 0 && SeekTargetOf(panel, panel.positionBar) == value)
            break;
        // No length (nothing open, or not known yet): the bar stays at the
        // start rather than dividing by nothing. A position past the length
        // (a file still growing) stands at the end.
        const float scale = static_cast<float>(panel.mediaLength) / 2048.0f;
        const int place =
            panel.mediaLength > 0 && value > 0
                ? static_cast<int>(std::min(static_cast<float>(value) / scale, 2048.0f))
                : 0;
        panel.positionBar = std::clamp(place, 0, kPanelBarMax);
        break;
    }
    case PanelBarKind::kVolume: panel.volumeBar = std::clamp(value * 8 + 8, 0, kPanelBarMax); break;
    case PanelBarKind::kLayout: break;
    }
}

void SetCaptionCheck(PanelValues& panel, bool on) { panel.captionChecked = on; }

int TakePanelRequest(const PanelValues& panel, PanelRequests& asks, PanelRequest request)
{
    switch (request) {
    case PanelRequest::kPositionMoved: {
        const bool moved = std::exchange(asks.positionMoved, false);
        return moved ? 1 : 0;
    }
    case PanelRequest::kSeekTarget: return panel.seekTarget;
    case PanelRequest::kVolumeMoved: {
        const bool moved = std::exchange(asks.volumeMoved, false);
        return moved ? 2 : 0;
    }
    case PanelRequest::kVolumeLevel: {
        const int eighths = panel.volumePos / 8;
        return eighths > 1 ? eighths - 1 : 0;
    }
    // The press is taken with its code.
    case PanelRequest::kButtonPressed: return asks.button ? 3 : 0;
    case PanelRequest::kButtonCode: {
        const int code = asks.button.value_or(panel_button::kTaken);
        asks.button.reset();
        return code;
    }
    case PanelRequest::kSizeModeChanged: {
        const bool changed = std::exchange(asks.sizeModeChanged, false);
        return changed ? 4 : 0;
    }
    }
    return 0;
}
