/*
 * Keeps, only when the environment variable names a file, the longest lateness of a beat past the
 * timer's interval, and writes it there when the object is destroyed.
 */
#include "app/tick_stats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

TickStats::TickStats(int intervalMs) : interval_(intervalMs)
{
    if (const char* path = std::getenv("QUENBY_TICK_STATS"))
        path_ = path;
}

void TickStats::Beat()
{
    if (path_.empty())
        return;
    const Clock::time_point now = Clock::now();
    if (!skip_) {
        const double gap = std::chrono::duration<double, std::milli>(now - last_).count();
        // With a 16 ms interval, a beat 40 ms after the last counts 24 ms late.
        longest_ = std::max(longest_, gap - interval_);
    }
    last_ = now;
    skip_ = false;
}

TickStats::~TickStats()
{
    if (path_.empty())
        return;
    if (std::FILE* out = std::fopen(path_.c_str(), "w")) {
        std::fprintf(out, "longest-tick-gap-ms %.1f\n", longest_);
        std::fclose(out);
    }
}
