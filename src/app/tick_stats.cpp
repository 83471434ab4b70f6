#include "app/tick_stats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

void TickStats::Beat()
{
    const Clock::time_point now = Clock::now();
    if (!skip_) {
        const double gap = std::chrono::duration<double, std::milli>(now - last_).count();
        longest_ = std::max(longest_, gap - interval_);
    }
    last_ = now;
    skip_ = false;
}

TickStats::~TickStats()
{
    const char* path = std::getenv("QUENBY_TICK_STATS");
    if (!path || !*path)
        return;
    if (std::FILE* out = std::fopen(path, "w")) {
        std::fprintf(out, "longest-tick-gap-ms %.1f\n", longest_);
        std::fclose(out);
    }
}
