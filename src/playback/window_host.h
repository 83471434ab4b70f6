#pragma once

// What the keyboard asks of the windows: switching the presentation and
// laying the picture out again. The player's windows implement it; tests record
// the calls.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void EnterFullScreen() {}
    virtual void LeaveFullScreen() {}
    virtual void LayoutVideo() {}
};
