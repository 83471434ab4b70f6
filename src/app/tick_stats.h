#pragma once

#include <chrono>
#include <string>

// For measurements: how late the bar's timer came at worst, opens included.
// The gap after a resting tick (long by design) is left out, as is one after
// a list was replaced (a folder scan); of the others the longest beyond the
// timer's interval is kept. When QUENBY_TICK_STATS names a file, it is
// written there as "longest-tick-gap-ms N" when the bar goes.
class TickStats {
public:
    explicit TickStats(int intervalMs);
    ~TickStats();
    void Beat();
    // The tick that just ran replaced the list or rests: the gap to the next
    // is not counted.
    void SkipNextGap() { skip_ = true; }

private:
    using Clock = std::chrono::steady_clock;
    int interval_;
    std::string path_; // empty: nobody asked, nothing is measured
    Clock::time_point last_{};
    bool skip_ = true; // nothing to measure from before the first tick
    double longest_ = 0;
};
