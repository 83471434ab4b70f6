// The random play order.
#include "playlist/shuffle.h"
#include "support/list_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

TEST(Shuffle, IsAPermutationOfTheEntries)
{
    // Sizes from a single entry up to a thousand, with the last entry current.
    for (int n : {1, 2, 7, 1000}) {
        PlayerState s;
        FillList(s, n);
        s.list.currentIndex = n - 1;
        RebuildShuffle(s);
        ASSERT_EQ(static_cast<int>(s.list.shuffleOrder.size()), n);
        EXPECT_EQ(s.list.shuffleCount, n);
        // Sorted, the order must equal 0..n-1, so each index appears exactly once.
        std::vector<int> sorted = s.list.shuffleOrder;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> all(n);
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(sorted, all) << n;
    }
}

TEST(Shuffle, RandomModeJumpsToTheFirstOfTheOrderAndKeepsTheOldPlace)
{
    for (int random : {0, 1}) {
        PlayerState s;
        s.settings.randomMode = random;
        FillList(s, 50);
        s.list.currentIndex = 17;
        RebuildShuffle(s);
        // The old current index becomes the place in the order in both modes; only random mode
        // moves the current entry to the first of the order.
        EXPECT_EQ(s.list.shufflePos, 17);
        EXPECT_EQ(s.list.currentIndex, random ? s.list.shuffleOrder[0] : 17);
    }
}

TEST(Shuffle, AnEmptyListHasNoOrder)
{
    PlayerState s;
    FillList(s, 3);
    RebuildShuffle(s);
    // The list is emptied after an order existed, so the rebuild must drop the old order.
    FillList(s, 0);
    s.list.currentIndex = 0;
    s.settings.randomMode = true;
    RebuildShuffle(s);
    EXPECT_TRUE(s.list.shuffleOrder.empty());
    // With no order there is no first entry to jump to, so the current index stays 0.
    EXPECT_EQ(s.list.currentIndex, 0);
}

TEST(Shuffle, RebuildsInARowGiveDifferentOrders)
{
    // Two rebuilds within the same second once drew the same order.
    PlayerState s;
    FillList(s, 50);
    RebuildShuffle(s);
    const std::vector<int> first = s.list.shuffleOrder;
    RebuildShuffle(s);
    EXPECT_NE(s.list.shuffleOrder, first);
}

TEST(Shuffle, AGeneratorWithAFixedSeedGivesAFixedOrder)
{
    auto orderFrom = [](unsigned seed) {
        std::mt19937 random(seed);
        PlayerState s;
        FillList(s, 50);
        // The overload takes the generator to use, so a seeded one makes the order repeatable.
        RebuildShuffle(s, random);
        return s.list.shuffleOrder;
    };
    EXPECT_EQ(orderFrom(7), orderFrom(7));
    EXPECT_NE(orderFrom(7), orderFrom(8));
}

} // namespace
