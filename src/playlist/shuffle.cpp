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
    s.list.shuffleOrder.clear();
    if (s.list.playListCount() <= 0)
        return;
    s.list.shuffleCount = s.list.playListCount();
    s.list.shufflePos = s.list.currentIndex;
    const int n = s.list.playListCount();
    s.list.shuffleOrder.resize(n);
    for (int i = 0; i < n; ++i)
        s.list.shuffleOrder[i] = i;
    // Every position swaps with any position of the whole range.
    std::uniform_int_distribution<int> anyPosition(0, n - 1);
    for (int i = 0; i < n; ++i)
        std::swap(s.list.shuffleOrder[i], s.list.shuffleOrder[anyPosition(random)]);
    if (s.settings.randomMode)
        s.list.currentIndex = s.list.shuffleOrder[0];
}
