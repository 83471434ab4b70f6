#pragma once

#include "player_state.h"

#include <Qt>

#include <functional>

// The mouse of the full-screen picture and of its mask, the same for both:
// a left press plays and pauses (through the tick) where clicks play, and
// shows or hides the control panel otherwise; a double click shows or hides
// the panel where single clicks play; the right button leaves full screen;
// the middle button asks the tick for play/pause; the wheel and the scroll
// keys step the search. What needs the bar at once goes to its calls.
class PictureMouse {
public:
    // What a click asks of the player's windows at once.
    struct Calls {
        std::function<void()> togglePanel;     // show or hide the control panel
        std::function<void()> leaveFullScreen; // back to the windowed picture
    };
    // A left click plays where clickPlays (the windows' state) says so.
    PictureMouse(PictureRequests& input, const bool& clickPlays, Calls calls)
        : input_(input),
          clickPlays_(clickPlays),
          calls_(std::move(calls))
    {
    }

    void Press(Qt::MouseButton button);
    void DoubleClick(Qt::MouseButton button);
    void Wheel(int delta);   // positive away from the user
    void Scroll(int action); // a QAbstractSlider action of the focus target

private:
    static void Call(const std::function<void()>& call)
    {
        if (call)
            call();
    }

    PictureRequests& input_;
    const bool& clickPlays_;
    Calls calls_;
};
