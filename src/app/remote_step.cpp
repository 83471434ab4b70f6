// What the desktop's media controls left: taken at the start of the main
// tick, each as the bar's own control would have done it, so the lamps, the
// LCD and the device trace show a click.
#include "app/main_window.h"
#include "app/player_tick.h"

#include "playback/mouse_requests.h"
#include "playback/replace_list.h"
#include "playback/volume.h"

namespace {
// Seeks as the position knob does: within the file, in the device's
// current time format, playing on or holding the frame.
void SeekTo(PlayerState& s, MediaDevice& device, int targetMs)
{
    long long target = targetMs;
    if (s.transport.timeFormatMs == TimeFormat::kFrames && s.media.lengthMs > 0)
        target = target * s.media.lengthFrames / s.media.lengthMs;
    s.transport.position = static_cast<int>(target);
    device.GoToPosition();
    s.transport.positionMs = targetMs;
    s.remote.seeksDone += 1;
    s.remote.seekedMs = targetMs;
}
} // namespace

void PlayerTick::RemoteStep()
{
    PlayerState& s = state_;
    MediaDevice& device = parts_.device;
    RemoteRequests& r = s.requests.remote;

    if (r.openPath) {
        const std::string path = std::move(*r.openPath);
        r.openPath.reset();
        // As a file chosen with FILE; not while the editor holds the list.
        if (!s.windows.playListEditorOpen) {
            TakeChosenFile(s, device, windows_, path);
            stats_.SkipNextGap();
        }
    }

    if (r.volumeLevel) {
        s.bar.volumeLevel = std::min(*r.volumeLevel, kVolumeTopLevel);
        ApplyVolumeLevel(s, parts_.waveOut);
        r.volumeLevel.reset();
    }

    if (r.seekTargetMs) {
        if (!s.transport.mediaClosed && s.bar.seekDrag == KnobDrag::kNone)
            SeekTo(s, device, std::min(*r.seekTargetMs, s.media.lengthMs));
        r.seekTargetMs.reset();
    }

    // REPEAT and RANDOM as a click sets them, when they are not so already.
    BarMouse& mouse = bar_.Mouse();
    if (r.repeat) {
        if (*r.repeat != s.settings.repeatMode)
            mouse.ClickModeButton(bar::kRepeat);
        r.repeat.reset();
    }
    if (r.random) {
        if (*r.random != s.settings.randomMode)
            mouse.ClickModeButton(bar::kRandom);
        r.random.reset();
    }
    if (r.raise) {
        r.raise = false;
        bar_.RaiseToFront();
    }

    if (r.commands.empty())
        return;
    const RemoteCommand command = r.commands.front();
    r.commands.erase(r.commands.begin());
    switch (command) {
    case RemoteCommand::kPlay: mouse.ClickTransport(bar::kPlay); break;
    case RemoteCommand::kPause:
        // STILL resumes a paused file: a pause of one is no press.
        if (!s.transport.mediaClosed && !s.transport.paused)
            mouse.ClickTransport(bar::kStillWhilePlaying);
        break;
    case RemoteCommand::kPlayPause: mouse.MiddleDown(); break;
    case RemoteCommand::kStop: mouse.ClickTransport(bar::kStop); break;
    case RemoteCommand::kNext: mouse.ClickTransport(bar::kNext); break;
    case RemoteCommand::kPrevious: mouse.ClickTransport(bar::kBack); break;
    case RemoteCommand::kNone: break;
    }
    // What the press asked of the device, where a click's would have gone.
    TakeMouseRequests(s, device, parts_.index, parts_.waveOut, parts_.programFolder);
}
