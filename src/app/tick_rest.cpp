#include "app/tick_rest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>

bool NothingCanMove(const PlayerState& s)
{
    const Transport& t = s.transport;
    const TickState& tick = s.tick;
    const BarView& bar = s.bar;

    // Any request at all (Requests::Any knows every one), and what the tick
    // carries on by itself: the start-up, an open, a list to tell of, an
    // A-B point to take or a loop to keep.
    const bool waiting =
        s.requests.Any() || !tick.firstTickDone || tick.loadBusy || tick.openPending || t.frameStep
        || s.list.emptyList.has_value()
        || (t.abRepeatState != AbRepeat::kOff && t.abRepeatState != AbRepeat::kHoldsA);
    const bool held = bar.mouseButtonHeld || bar.seekDrag != KnobDrag::kNone
                      || bar.volumeDrag != KnobDrag::kNone || bar.knobMode != KnobMode::kNone
                      || bar.badgeDragging || bar.padKey >= 0 || t.rewindHeld || t.fastForwardHeld
                      || t.keyFlags != 0;
    const bool counting =
        tick.stepHoldTicks != 0 || t.skipCountdownMs != 0 || s.list.backRepeatTimer != 0
        || s.points.indexBackTimer > 0 || s.points.typedNumberTimer > 1
        || s.points.trackNumberTimer > 1 || s.video.zoomPercentTimer != 0
        || bar.trackLabelTimer != 0 || bar.emptyListShown
        || std::any_of(std::begin(bar.buttonLitTicks), std::end(bar.buttonLitTicks),
                       [](int ticks) { return ticks > 0; });
    // Full screen has its own counts (the resume, the screen saver) and a
    // picture in front of the user.
    return !waiting && !held && !counting && t.searchLevel == 0 && !s.windows.fullScreen;
}

TickRest::TickRest(QTimer& timer, int intervalMs) : timer_(timer), interval_(intervalMs)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool TickRest::AfterTick(TickPace allowed)
{
    if (allowed == TickPace::kFull) {
        Wake();
        return false;
    }
    quiet_ = std::min(quiet_ + 1, kQuietTicks);
    if (quiet_ >= kQuietTicks)
        Take(allowed);
    return pace_ != TickPace::kFull;
}

void TickRest::Wake()
{
    quiet_ = 0;
    Take(TickPace::kFull);
}

void TickRest::Take(TickPace pace)
{
    if (pace_ == pace)
        return;
    pace_ = pace;
    // A running timer starts over at the new interval; a stopped one (the
    // tests drive the ticks) stays stopped.
    timer_.setInterval(pace == TickPace::kRest     ? kRestIntervalMs
                       : pace == TickPace::kStride ? interval_ * kStrideTicks
                                                   : interval_);
}

bool TickRest::eventFilter(QObject* watched, QEvent* event)
{
    // Everything a user does, and everything the window system reports,
    // comes as a spontaneous event; the program's own posts and timers do
    // not. Qt sends every paint as spontaneous, the bar's own repaints too:
    // a window uncovered wakes the tick by its expose.
    if (event->spontaneous() && event->type() != QEvent::Paint)
        Wake();
    return QObject::eventFilter(watched, event);
}
