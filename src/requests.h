#pragma once

#include "player_codes.h"

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

// The hand-off from input to the tick: every request a handler leaves (the
// bar's mouse, the keyboard, the full-screen picture and its mask, the
// control panel, the play list editor, the desktop's media controls) lives here, grouped by where
// it comes from. A handler only writes its request; the tick takes each one
// at a fixed point of its order (PlayerTick::OnTimer and MainTick) and puts
// the field back to its initial value.
//
// Nothing asked is always a field's initial value: false, a step of 0, an
// empty std::optional or queue, or an enum's kNone. No field keeps a value
// of its own for "none" (no -1, no empty string): a value a request carries
// is a std::optional.
//
// Each group lists its fields once, in Fields(); the structured binding
// there stops the build when a field is added and not listed, so Any()
// cannot leave a new request out, and with it the tick's rest
// (NothingCanMove), which asks Any() whether anything waits.

// What the bar's mouse (and the bar window's own wheel and focus target)
// asked of the device or the mixer. Taken first thing in the tick, before
// anything else could reach the device.
struct BarRequests {
    bool saveIndex = false;               // STOP: the open file's points are kept before it closes
    std::optional<TimeFormat> timeFormat; // the time display went to or from the counter
    int frameStep = 0;                    // BACK (-1) or NEXT (+1) while paused: one unit at once
    bool knobMoved = false;               // the position knob was dragged: the file follows it
    bool volumeMoved = false;             // the volume knob was dragged: the mixer follows it
    bool close = false;                   // the action step closes the device after its action
    int scrollStep = 0;                   // +1 / -1 from the focus target or the wheel
    bool relayout = false;                // minimised or restored: the video laid out again
    bool speedCycle = false; // the right button on PLAY: the next of 1.0, 1.25, 1.5, 2.0, 0.75

    auto Fields() const
    {
        const auto& [a, b, c, d, e, f, g, h, i] = *this;
        return std::tie(a, b, c, d, e, f, g, h, i);
    }
};

// What the keyboard step read that reaches beyond the state; the tick
// carries it out right after the keys are read (the track on the main tick).
struct KeyRequests {
    bool switchFullScreen = false; // Alt+Enter: into or out of full screen
    bool leaveFullScreen = false;  // Escape in full screen
    bool volumeDown = false;       // N or [ held
    bool volumeUp = false;         // M or ] held
    int pointJump = 0;      // Shift+comma -1, Shift+period +1: the index point before or after
    int sizeStep = 0;       // X +1, Z -1: the picture a size larger or smaller
    bool cropMoved = false; // a crop or pan key: the crop goes to the device
    TrackRequest track = TrackRequest::kNone; // the next subtitle or audio track
    // Taken on the main tick with the bar's and the media controls' (TakeSpeedRequests):
    int speedStep = 0;         // O -1, P +1: a step slower or faster
    bool speedReset = false;   // I: back to 1.0
    int subtitleDelayStep = 0; // Y -1, U +1: the words 0.1 s earlier or later
    int audioDelayStep = 0;    // E -1, R +1: the sound likewise
    int subtitleLineStep = 0;  // Shift+Y -1, Shift+U +1: the line before or after shown now

    auto Fields() const
    {
        const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m] = *this;
        return std::tie(a, b, c, d, e, f, g, h, i, j, k, l, m);
    }
};

// What a press on the full-screen picture or on its mask left; whether a
// left click plays there is the windows' state (WindowState::clickPlays).
struct PictureRequests {
    int scroll = 0; // +1 / -1: a search step
    bool middle = false;
    bool click = false;

    auto Fields() const
    {
        const auto& [a, b, c] = *this;
        return std::tie(a, b, c);
    }
};

// What the play list editor asked: play the entry a double-click chose, lay
// the editor out again after a resize (its size is ListEditor's), or move
// its mark after the window moved.
struct EditorRequests {
    std::optional<int> play; // the entry chosen by a double-click
    bool resized = false;
    bool moved = false; // the window moved since the tick last looked

    auto Fields() const
    {
        const auto& [a, b, c] = *this;
        return std::tie(a, b, c);
    }
};

// What the desktop's media controls (MPRIS) left; the tick takes each as the
// bar's controls would. What it reports back is RemoteReport's.
struct RemoteRequests {
    std::vector<RemoteCommand> commands; // oldest first; one taken per main tick
    std::optional<int> volumeLevel;      // a level 0..58 to set
    std::optional<int> seekTargetMs;     // a position to seek to
    std::optional<std::string> openPath; // a local file to play
    std::optional<bool> repeat;          // REPEAT on or off, as a click sets it
    std::optional<bool> random;          // RANDOM likewise
    bool raise = false;                  // the bar to the front
    std::optional<int> speedPercent;     // Rate: the speed of play, 50..200

    auto Fields() const
    {
        const auto& [a, b, c, d, e, f, g, h] = *this;
        return std::tie(a, b, c, d, e, f, g, h);
    }
};

// What the full-screen control panel's controls left; the values they
// carry (where the bars stand, the size mode) are the panel's own
// (PanelValues).
struct PanelRequests {
    bool positionMoved = false;   // the position bar moved: seek to its seekTarget
    bool volumeMoved = false;     // the volume bar moved: its volumePos is the volume
    std::optional<int> button;    // a button clicked (panel_button)
    bool sizeModeChanged = false; // the size mode stepped: the picture laid out again

    auto Fields() const
    {
        const auto& [a, b, c, d] = *this;
        return std::tie(a, b, c, d);
    }
};

// Requests more than one source leaves, or one step of the tick leaves for
// a later one (the end of the media for the action step, the picture's
// click for the toggle).
struct SharedRequests {
    Action action = Action::kNone; // for the action step; a later input overwrites an earlier
    bool toggle = false;           // play/pause
    int searchStep = 0;            // +1 / -1 change of the search level
    bool quit = false;
    bool reloadBackground = false; // the settings named another background

    auto Fields() const
    {
        const auto& [a, b, c, d, e] = *this;
        return std::tie(a, b, c, d, e);
    }
};

struct Requests {
    SharedRequests shared;
    BarRequests bar;
    KeyRequests keys;
    PictureRequests picture; // the full-screen picture
    PictureRequests mask;    // the scan-line mask over it
    PanelRequests panel;
    EditorRequests editor;
    RemoteRequests remote;

    auto Fields() const
    {
        const auto& [a, b, c, d, e, f, g, h] = *this;
        return std::tie(a, b, c, d, e, f, g, h);
    }

    // Whether anything at all waits for the tick.
    bool Any() const;
};

namespace requests_detail {
template <class T, class = void>
struct IsGroup : std::false_type {
};
template <class T>
struct IsGroup<T, std::void_t<decltype(std::declval<const T&>().Fields())>> : std::true_type {
};

// A field asks something when it is not at its initial value; a group, when
// any of its fields does.
template <class T>
bool Asked(const T& field)
{
    if constexpr (IsGroup<T>::value)
        return std::apply([](const auto&... f) { return (Asked(f) || ...); }, field.Fields());
    else
        return !(field == T{});
}
} // namespace requests_detail

inline bool Requests::Any() const { return requests_detail::Asked(*this); }
