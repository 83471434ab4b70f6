#include "playlist/shuffle.h"

#include <cstdlib>
#include <ctime>
#include <utility>

void RebuildShuffle(PlayerState& s)
{
    s.list.shuffleOrder.clear();
    if (s.list.playListCount <= 0)
        return;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    s.list.shuffleCount = s.list.playListCount;
    s.list.shufflePos = s.list.currentIndex;
    const int n = s.list.playListCount;
    s.list.shuffleOrder.resize(n);
    for (int i = 0; i < n; ++i)
        s.list.shuffleOrder[i] = i;
    // Every position swaps with any position of the whole range.
    for (int i = 0; i < n; ++i)
        std::swap(s.list.shuffleOrder[i], s.list.shuffleOrder[std::rand() % n]);
    if (s.settings.randomMode != 0)
        s.list.currentIndex = s.list.shuffleOrder[0];
}
