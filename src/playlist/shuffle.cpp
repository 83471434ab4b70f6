#include "playlist/shuffle.h"

#include <cstdlib>
#include <ctime>
#include <utility>

void RebuildShuffle(PlayerState& s)
{
    s.shuffleOrder.clear();
    if (s.playListCount <= 0)
        return;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    s.shuffleCount = s.playListCount;
    s.shufflePos = s.currentIndex;
    const int n = s.playListCount;
    s.shuffleOrder.resize(n);
    for (int i = 0; i < n; ++i)
        s.shuffleOrder[i] = i;
    // Every position swaps with any position of the whole range.
    for (int i = 0; i < n; ++i)
        std::swap(s.shuffleOrder[i], s.shuffleOrder[std::rand() % n]);
    if (s.randomMode != 0)
        s.currentIndex = s.shuffleOrder[0];
}
