#include "playback/mouse_requests.h"

#include "playback/index_points.h"
#include "playback/volume.h"

#include <algorithm>

void TakeMouseRequests(PlayerState& s, MediaDevice& device, IndexStore& index, WaveOut& waveOut,
                       const std::string& programFolder)
{
    const BarRequests r = s.requests.bar;
    // Only the mouse's device requests are taken here; the close, the
    // scroll step and the relayout wait for their own steps.
    BarRequests& left = s.requests.bar;
    left.saveIndex = false;
    left.timeFormat.reset();
    left.frameStep = 0;
    left.knobMoved = false;
    left.volumeMoved = false;

    if (r.saveIndex)
        SaveIndex(s, index, programFolder);
    if (r.timeFormat)
        s.transport.timeFormatMs = device.SetTimeFormat(*r.timeFormat);
    if (r.frameStep != 0) {
        // The device has no position before the start.
        s.transport.position = std::max(s.transport.position + r.frameStep, 0);
        device.SeekTo(s.transport.position);
    }
    if (r.knobMoved) {
        const int travel = std::max(s.bar.positionBarLength, 0);
        const int length = std::max(device.StatusLength(), 0);
        // A bar without travel has no scale: it only names the start.
        const double position =
            travel > 0 ? static_cast<double>(length) / travel * s.bar.positionKnobX : 0;
        s.transport.position = static_cast<int>(position);
        device.GoToPosition();
    }
    if (r.volumeMoved)
        ApplyVolumeLevel(s, waveOut);
}
