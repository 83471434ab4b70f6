#include "playback/track_step.h"

#include <utility>

namespace {
// Marquee steps the label stays, as long as a new size does.
constexpr int kTrackLabelSteps = 6;
} // namespace

std::string TrackLabel(TrackKind kind, const TrackChoice& choice)
{
    std::string label = kind == TrackKind::kSubtitle ? "字" : "音";
    if (choice.off)
        return label + " OFF";
    for (const std::string* part : {&choice.language, &choice.title})
        if (!part->empty())
            label += " " + *part;
    return label;
}

bool TrackStep(PlayerState& s, MediaDevice& device, int subtitlePlace)
{
    device.ShowSubtitles(s.settings.subtitlesShown);
    device.PlaceSubtitles(subtitlePlace);
    device.Deinterlace(s.settings.deinterlace);
    const TrackRequest request = std::exchange(s.requests.keys.track, TrackRequest::kNone);
    if (request == TrackRequest::kNone)
        return false;
    const TrackKind kind =
        request == TrackRequest::kSubtitles ? TrackKind::kSubtitle : TrackKind::kAudio;
    const TrackChoice choice = device.NextTrack(kind);
    if (!choice.switched)
        return false;
    s.bar.trackLabel = TrackLabel(kind, choice);
    s.bar.trackLabelTimer = kTrackLabelSteps;
    return true;
}
