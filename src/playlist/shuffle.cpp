#include "playlist/shuffle.h"

#include <utility>

void RebuildShuffle(PlayerState& s)
{
    // One generator for the whole run: rebuilds in quick succession still
    // give different orders.
    static std::mt19937 random{std::random_device{}()};
    RebuildShuffle(s, random);
}

void RebuildShuffle(PlayerState& s, std::mt19937& random)
{
    s.shuffleOrder.clear();
    if (s.playListCount <= 0)
        return;
    s.shuffleCount = s.playListCount;
    s.shufflePos = s.currentIndex;
    const int n = s.playListCount;
    s.shuffleOrder.resize(n);
    for (int i = 0; i < n; ++i)
        s.shuffleOrder[i] = i;
    // Every position swaps with any position of the whole range.
    std::uniform_int_distribution<int> anyPosition(0, n - 1);
    for (int i = 0; i < n; ++i)
        std::swap(s.shuffleOrder[i], s.shuffleOrder[anyPosition(random)]);
    if (s.randomMode != 0)
        s.currentIndex = s.shuffleOrder[0];
}
