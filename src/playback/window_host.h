#pragma once

// What the keyboard asks of the windows: switching the presentation and
// laying the picture out again. The control bar implements it; tests record
// the calls.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void EnterFullScreen() {}
    virtual void LeaveFullScreen() {}
    virtual void LayoutVideo() {}
};
