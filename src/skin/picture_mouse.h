#pragma once

#include "player_codes.h"
#include "player_state.h"

#include <Qt>

#include <functional>

// The mouse of the full-screen picture and of its mask, the same for both:
// a left press plays and pauses (through the tick) where clicks play, and
// shows or hides the control panel otherwise; a double click shows or hides
// the panel where single clicks play; the right button leaves full screen;
// the middle button asks the tick for play/pause; the wheel and the scroll
// keys step the search. What needs the bar at once is handed to notify.
class PictureMouse {
public:
    using Notify = std::function<void(Notification)>;
    PictureMouse(PictureInput& input, Notify notify) : input_(input), notify_(std::move(notify)) {}

    void Press(Qt::MouseButton button);
    void DoubleClick(Qt::MouseButton button);
    void Wheel(int delta);   // positive away from the user
    void Scroll(int action); // a QAbstractSlider action of the focus target

    PictureInput& Input() { return input_; }

private:
    void Tell(Notification code)
    {
        if (notify_)
            notify_(code);
    }

    PictureInput& input_;
    Notify notify_;
};
