#pragma once

#include "player_state.h"

#include <QObject>

class QTimer;

// Whether the state leaves the tick anything to carry on by itself: a
// request waiting, a control held, a count running down. What only shows
// on the bar (the marquee, the badge falling, the ring's lamp fading) is not
// asked here: a bar that changes keeps the tick going anyway.
bool NothingCanMove(const PlayerState& state);

// The tick at rest. While the bar stands still with nothing open, the timer
// beats slowly instead of every interval: an idle player hardly wakes the
// processor. Anything from the window system (a key, the pointer, a window
// shown, activated or uncovered) and any Wake wakes it at once.
class TickRest : public QObject {
public:
    // A resting beat still runs the whole tick, in case something came that
    // did not wake it.
    static constexpr int kRestIntervalMs = 500;
    // Ticks the bar must stand still, with nothing coming in, before resting.
    static constexpr int kQuietTicks = 20;

    // Watches the application's events for as long as it lives.
    TickRest(QTimer& timer, int intervalMs);

    // After each tick: whether it found everything still. Returns whether
    // the timer rests now (the gap to the next tick is long by design).
    bool AfterTick(bool still);
    // Something came for the tick: it beats at its interval again.
    void Wake();
    bool Resting() const { return resting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer& timer_;
    int interval_;
    int quiet_ = 0;
    bool resting_ = false;
};
