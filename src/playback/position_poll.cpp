/*
 * Reads the device position once per poll. When the working format is frames, the position is
 * converted to milliseconds by the ratio of the two lengths. It then raises end-of-media, moves
 * the index number by at most one point, and walks the caption cursor to the span that holds the
 * position. Finally it places the position knob and hands the raw position to the A-B loop.
 */
#include "playback/position_poll.h"

#include "playback/ab_repeat.h"
#include "playback/index_points.h"

#include <algorithm>

void PollPosition(PlayerState& s, MediaDevice& device, const IndexStore& index)
{
    const int p = device.StatusPosition();
    double progress = 0;
    if (s.transport.timeFormatMs == TimeFormat::kFrames) {
        // The end is checked in the working unit, and a pending kNext is not overwritten.
        if (p >= s.media.lengthFrames && s.requests.shared.action != Action::kNext)
            s.requests.shared.action = Action::kEndOfMedia;
        // A length of 0 (a file the device could not measure) puts the knob
        // at the start instead of dividing by it.
        if (s.media.lengthFrames > 0)
            progress = double(p) * s.bar.positionBarLength / s.media.lengthFrames;
        // For example, with 3000 frames and 100000 ms, frame 300 gives 300 * 33.33 = 10000 ms.
        // When both lengths are equal, or there are no frames, the value passes through unchanged.
        s.transport.positionMs =
            s.media.lengthFrames > 0 && s.media.lengthMs != s.media.lengthFrames
                ? static_cast<int>(p * (double(s.media.lengthMs) / s.media.lengthFrames))
                : p;
    } else {
        if (p >= s.media.lengthMs && s.requests.shared.action != Action::kNext)
            s.requests.shared.action = Action::kEndOfMedia;
        if (s.media.lengthMs > 0)
            progress = double(p) * s.bar.positionBarLength / s.media.lengthMs;
        s.transport.positionMs = p;
    }

    // Index points passed, one per poll.
    if (s.points.indexNextTime < s.transport.positionMs) {
        s.points.indexNumber += 1;
        UpdateBounds(s, index);
    } else if (s.points.indexPrevTime > s.transport.positionMs) {
        s.points.indexNumber -= 1;
        UpdateBounds(s, index);
    }

    // The caption line whose span holds the position.
    auto& times = s.points.indexPointTimes;
    // The cursor pairs times[cursor] with times[cursor + 1], so last is the highest cursor whose
    // pair exists.
    const int last = static_cast<int>(times.size()) - 2;
    int& cursor = s.points.indexPointCursor;
    cursor = std::clamp(cursor, 0, last);
    if (!(times[cursor] <= s.transport.positionMs && s.transport.positionMs <= times[cursor + 1])) {
        const bool forward = times[cursor] <= s.transport.positionMs;
        // The cursor walks toward the position for at most indexPointCount steps. It stops when
        // the position lies strictly inside a span, or when the cursor leaves the range.
        for (int steps = 0; steps < s.points.indexPointCount; ++steps) {
            if (times[cursor] < s.transport.positionMs
                && s.transport.positionMs < times[cursor + 1])
                break;
            cursor += forward ? 1 : -1;
            if (cursor < 0 || cursor > last)
                break;
        }
        // The display is marked for redraw whenever the cursor did not already hold the position's
        // span.
        s.points.indexDisplayDirty = 1;
        cursor = forward ? std::min(cursor, s.points.indexPointCount) : std::max(cursor, 0);
        // A walk that stepped past either end is pulled back into 0..last.
        cursor = std::clamp(cursor, 0, last);
    }

    // The progress value is truncated to whole pixels, and it stays 0 when the length is unknown.
    s.bar.positionKnobX = static_cast<int>(progress);

    if (s.transport.abRepeatState != AbRepeat::kOff)
        AbRepeatStep(s, device, p);
}
