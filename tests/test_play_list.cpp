// The play list's storage (every path in one buffer) against a plain vector
// of strings put through the same edits.
#include "platform/text_compare.h"
#include "playlist/play_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

bool Less(const std::string& a, const std::string& b) { return CompareIgnoreCase(a, b) < 0; }

// Where a sorted add puts path: after every entry that compares equal.
int SortedAdd(Paths& model, const std::string& path)
{
    const auto at = std::upper_bound(model.begin(), model.end(), path, Less);
    const auto placed = model.insert(at, path);
    return static_cast<int>(placed - model.begin());
}

// Paths of every length the list may meet: empty, short, about a path's,
// and longer than any.
std::string PathOf(std::mt19937& random, int serial)
{
    static const std::size_t kSizes[] = {0, 1, 7, 60, 255, 5000};
    std::string path = "/m/" + std::to_string(serial);
    const std::size_t size = kSizes[random() % std::size(kSizes)];
    if (size == 0)
        return {};
    path.resize(std::max(size, path.size()), static_cast<char>("aBc"[random() % 3]));
    return path;
}

TEST(PlayList, EditsKeepTheListAVectorOfPathsWouldBe)
{
    for (const unsigned seed : {1U, 2U, 3U}) {
        std::mt19937 random(seed);
        PlayList list;
        Paths model;
        // Enough removals and replacements for the buffer to be written
        // afresh several times over.
        for (int step = 0; step < 4000; ++step) {
            const int count = static_cast<int>(model.size());
            const int any = count > 0 ? static_cast<int>(random() % count) : 0;
            switch (random() % 9) {
            case 0:
            case 1: {
                const int at =
                    static_cast<int>(random() % (count + 2)) - 1; // -1 and past the end too
                const std::string path = PathOf(random, step);
                const int placed = list.Insert(at, path);
                const int want = at < 0 || at > count ? count : at;
                EXPECT_EQ(placed, want);
                model.insert(model.begin() + want, path);
                break;
            }
            case 2:
                if (count > 0) {
                    list.Remove(any);
                    model.erase(model.begin() + any);
                }
                break;
            case 3:
                if (count > 0) {
                    const std::string path = PathOf(random, step);
                    list.Replace(any, path);
                    model[any] = path;
                }
                break;
            case 4:
                if (count > 0) {
                    const int other = static_cast<int>(random() % count);
                    list.Swap(any, other);
                    std::swap(model[any], model[other]);
                }
                break;
            case 5: {
                const std::string path = PathOf(random, step);
                EXPECT_EQ(list.AddSorted(path), SortedAdd(model, path));
                break;
            }
            case 6: {
                std::vector<int> gone;
                for (int i = 0; i < count; ++i)
                    if (random() % 4 == 0)
                        gone.push_back(i);
                list.RemoveMany(gone);
                for (auto i = gone.rbegin(); i != gone.rend(); ++i)
                    model.erase(model.begin() + *i);
                break;
            }
            case 7:
                // An entry of the list itself, put back into it: the buffer
                // may move while it is copied.
                if (count > 0) {
                    const int to = static_cast<int>(random() % (count + 1));
                    const std::string path(list.At(any));
                    list.Insert(to, list.At(any));
                    model.insert(model.begin() + to, path);
                    const int again = static_cast<int>(random() % model.size());
                    const std::string other(list.At(again));
                    list.Replace(any, list.At(again));
                    model[any] = other;
                }
                break;
            default: {
                Paths more;
                for (int i = static_cast<int>(random() % 5); i > 0; --i)
                    more.push_back(PathOf(random, step * 10 + i));
                // As the one sort and merge it stands for: on a list kept in
                // order, the same as sorted-adding each path.
                Paths sorted = more;
                std::stable_sort(sorted.begin(), sorted.end(), Less);
                Paths merged;
                std::merge(model.begin(), model.end(), sorted.begin(), sorted.end(),
                           std::back_inserter(merged), Less);
                model = merged;
                list.AddSortedMany(more);
                break;
            }
            }
            ASSERT_EQ(list.Entries(), model) << "seed " << seed << " step " << step;
        }
        EXPECT_EQ(list.Entries(), model) << "seed " << seed;
        list.Clear();
        EXPECT_TRUE(list.Empty());
        EXPECT_EQ(list.Insert(5, "/again.mpg"), 0);
        EXPECT_EQ(list.Entries(), Paths{"/again.mpg"});
    }
}

TEST(PlayList, EmptyPathsAndOutsideIndicesAreEmptyTexts)
{
    PlayList list;
    list.Insert(0, "");
    list.Insert(1, "/a.mpg");
    list.Insert(2, "");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(0), "");
    EXPECT_EQ(list.At(1), "/a.mpg");
    EXPECT_EQ(list.At(2), "");
    EXPECT_EQ(list.At(3), "");
    EXPECT_EQ(list.At(-1), "");
    list.Remove(3); // outside: nothing happens
    list.Remove(-1);
    EXPECT_EQ(list.Entries(), (Paths{"", "/a.mpg", ""}));
}

} // namespace
