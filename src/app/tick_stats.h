#pragma once

#include <chrono>
#include <string>

// For measurements: how late the bar's timer came at worst. The gap after a
// tick that opened a file is left out (an open may take a while by design),
// as is the gap after a resting tick (long by design); of the others the longest beyond the timer's interval is kept. When QUENBY_TICK_STATS names a file, it is written there as
// "longest-tick-gap-ms N" when the bar goes.
class TickStats {
public:
    explicit TickStats(int intervalMs);
    ~TickStats();
    void Beat();
    // The tick that just ran opened a file or rests: the gap to the next is
    // not counted.
    void SkipNextGap() { skip_ = true; }
    double LongestGapMs() const { return longest_; }

private:
    using Clock = std::chrono::steady_clock;
    int interval_;
    std::string path_; // empty: nobody asked, nothing is measured
    Clock::time_point last_{};
    bool skip_ = true; // nothing to measure from before the first tick
    double longest_ = 0;
};
