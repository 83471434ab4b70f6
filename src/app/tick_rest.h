#pragma once

#include "player_state.h"

#include <QObject>

class QTimer;

// Whether the state leaves the tick anything to carry on by itself: a
// request waiting, a control held, a count running down. What only shows
// on the bar (the marquee, the badge falling, the ring's lamp fading) is not
// asked here: a bar that changes keeps the tick going anyway.
bool NothingCanMove(const PlayerState& state);

// How fast the tick may beat, from what the state leaves it to do.
enum class TickPace {
    kFull,   // every interval
    kStride, // one beat for several intervals: only the bar's slow motions go on
    kRest,   // nothing moves at all
};

// The tick beating slower than its interval when little or nothing moves.
// At rest (the bar stands still with nothing open) the timer beats slowly:
// an idle player hardly wakes the processor. Striding, each beat stands for
// kStrideTicks intervals, as often as the bar is composed anyway while a
// file plays, while it is paused or while the title scrolls with nothing
// open. Anything from the window system (a key, the pointer, a window
// shown, activated or uncovered) and any Wake brings back the full pace at
// once.
class TickRest : public QObject {
public:
    // A resting beat still runs the whole tick, in case something came that
    // did not wake it.
    static constexpr int kRestIntervalMs = 500;
    static constexpr int kStrideTicks = 5;
    // Ticks the state must allow a slower pace, with nothing coming in,
    // before it is taken.
    static constexpr int kQuietTicks = 20;

    // Watches the application's events for as long as it lives.
    TickRest(QTimer& timer, int intervalMs);

    // After each tick: the pace the state allows. Returns whether the timer
    // beats slower now (the gap to the next tick is long by design).
    bool AfterTick(TickPace allowed);
    // Something came for the tick: it beats at its interval again.
    void Wake();
    TickPace Pace() const { return pace_; }
    bool Resting() const { return pace_ == TickPace::kRest; }
    // How many intervals the coming beat stands for.
    int BeatTicks() const
    {
        // A resting beat too: what counts ticks (the marquee's wait) keeps
        // its pace, and a title set going at rest starts on time.
        return pace_ == TickPace::kStride ? kStrideTicks
               : pace_ == TickPace::kRest ? (kRestIntervalMs + interval_ / 2) / interval_
                                          : 1;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Take(TickPace pace);

    QTimer& timer_;
    int interval_;
    int quiet_ = 0;
    TickPace pace_ = TickPace::kFull;
};
