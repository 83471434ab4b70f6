/*
 * Runs the control panel's share of a main tick. The device's position and length are polled and
 * fed into the panel record, the length first so that the position bar is scaled by this tick's
 * length. The requests the panel's controls left are then taken in a fixed order: seek, size mode,
 * volume, button. Each moved, changed or pressed query is followed in the same branch by its value
 * query. The moved and changed flags are cleared as they are read, and the button is cleared when
 * its code is read, so each request is carried out once. The outcome tells the caller to lay the
 * picture out again or to give the keys back to the picture.
 */
#include "playback/panel_step.h"

#include "playback/panel_requests.h"
#include "playback/panel_values.h"
#include "playback/volume.h"

#include <algorithm>
#include <cstdint>

namespace {
// The panel's volume levels 0..255 and the device's 16-bit channels.
constexpr std::uint32_t kPanelVolumeStep = 257;
} // namespace

PanelStepOutcome PanelStep(PlayerState& s, MediaDevice& device, WaveOut& waveOut)
{
    PanelStepOutcome out;
    PanelValues& panel = s.windows.panel;

    // The polled value is kept apart because a seek below overwrites transport.position, and the
    // bar must then show the seek target instead.
    const int polled = device.StatusPosition();
    s.transport.position = polled;
    SetPanelBar(panel, PanelBarKind::kLength, device.StatusLength());
    s.settings.captionOn = panel.captionChecked;

    if (TakePanelRequest(panel, s.requests.panel, PanelRequest::kPositionMoved) == 1) {
        s.transport.position = TakePanelRequest(panel, s.requests.panel, PanelRequest::kSeekTarget);
        device.GoToPosition();
        // The bar follows the seek target, not the polled position, which was read before the
        // seek.
        SetPanelBar(panel, PanelBarKind::kPosition, s.transport.position);
        out.focusBack = true;
    } else {
        SetPanelBar(panel, PanelBarKind::kPosition, polled);
    }

    if (TakePanelRequest(panel, s.requests.panel, PanelRequest::kSizeModeChanged) == 4) {
        s.settings.fullScreenSizeMode = PanelSizeMode(panel);
        out.relayout = true;
    }

    if (TakePanelRequest(panel, s.requests.panel, PanelRequest::kVolumeMoved) == 2) {
        // The level is volumePos / 8 - 1, floored at 0: a bar place of 2048 gives 255, and a place
        // of 8 gives 0.
        const auto level = static_cast<std::uint32_t>(
            TakePanelRequest(panel, s.requests.panel, PanelRequest::kVolumeLevel));
        // While the bar's volume knob is dragged the knob has the volume.
        if (s.bar.seekDrag == KnobDrag::kNone) {
            // Multiplying by 257 stretches 0..255 over the full 16 bits: 255 * 257 = 65535.
            const std::uint32_t channel = level * kPanelVolumeStep;
            // The same level goes in the low and the high 16 bits, so both channels get the same
            // volume.
            const std::uint32_t value = channel | (channel << 16);
            waveOut.SetVolume(value);
            s.bar.volumeLevel = VolumeLevelOf(value);
        }
        // Focus goes back even when a drag kept the volume from being set.
        out.focusBack = true;
    }

    if (TakePanelRequest(panel, s.requests.panel, PanelRequest::kButtonPressed) == 3) {
        const int code = TakePanelRequest(panel, s.requests.panel, PanelRequest::kButtonCode);
        Transport& t = s.transport;
        if (code == panel_button::kNext || code == panel_button::kBack) {
            if (t.paused) {
                // One frame on or back; never before the start.
                t.position = std::max(t.position + (code == panel_button::kNext ? 1 : -1), 0);
                device.SeekTo(t.position);
            } else {
                s.requests.shared.action =
                    code == panel_button::kNext ? Action::kNext : Action::kPrevious;
            }
            out.focusBack = true;
        } else if (code <= panel_button::kPlayPauseAgain && !t.mediaClosed) {
            s.requests.shared.action = t.paused ? Action::kPlay : Action::kPause;
            out.focusBack = true;
        }
    }
    return out;
}
