// The editor's sort against the plain selection sort it stands for.
#include "platform/text_compare.h"
#include "playlist/list_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// In the path modes the whole path is the key; in the name modes it is the text after the last
// '/'. When there is no slash, npos + 1 wraps to 0 and the whole string is the key.
std::string Key(const std::string& path, SortMode mode)
{
    if (mode == SortMode::kPathAscending || mode == SortMode::kPathDescending)
        return path;
    return path.substr(path.rfind('/') + 1);
}

// The selection sort over the taking-part positions: the best key from i on
// replaces the one at i, the earliest winning among equal keys.
std::vector<std::string> SelectionSort(std::vector<std::string> list, const std::vector<int>& at,
                                       SortMode mode)
{
    const bool descending = mode == SortMode::kPathDescending || mode == SortMode::kNameDescending;
    // Only the slots named in at are read or changed; every other entry stays where it is.
    for (std::size_t i = 0; i < at.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < at.size(); ++j) {
            const int c = CompareIgnoreCase(Key(list[at[j]], mode), Key(list[at[best]], mode));
            // A strict comparison means an equal key never displaces the earlier best, which keeps
            // ties in order.
            if (descending ? c > 0 : c < 0)
                best = j;
        }
        std::swap(list[at[i]], list[at[best]]);
    }
    return list;
}

PlayList ListOf(const std::vector<std::string>& paths)
{
    PlayList list;
    for (const std::string& p : paths)
        list.Insert(list.Count(), p);
    return list;
}

TEST(ListSort, GivesWhatTheSelectionSortGivesOnDistinctKeys)
{
    // A fixed seed makes every run check the same 200 lists.
    std::mt19937 random(7);
    const char* letters = "aBcDeFgH";
    for (int round = 0; round < 200; ++round) {
        // Distinct paths and distinct names, in mixed case and folders.
        const int n = 1 + static_cast<int>(random() % 40);
        std::set<std::string> names;
        std::vector<std::string> paths;
        while (static_cast<int>(paths.size()) < n) {
            std::string name;
            for (int k = 0; k < 4; ++k)
                name += letters[random() % 8];
            std::string folded = name;
            std::transform(folded.begin(), folded.end(), folded.begin(), ::tolower);
            // Names must differ even when folded to lower case, so no two keys are equal ignoring
            // case in any mode.
            if (!names.insert(folded).second)
                continue;
            paths.push_back("/m/" + std::string(1, letters[random() % 8]) + "/" + name + ".mpg");
        }
        // The whole list, or some positions of it.
        std::vector<int> at;
        for (int i = 0; i < n; ++i)
            if (round % 2 == 0 || random() % 3 == 0)
                at.push_back(i);
        if (at.empty())
            continue;
        // Cycles the cast through SortMode values 0 to 3.
        const auto mode = static_cast<SortMode>(round % 4);
        PlayList list = ListOf(paths);
        // The returned from[k] is the original index of the entry now at at[k], as the loop below
        // checks.
        const std::vector<int> from = SortEntries(list, at, mode);
        ASSERT_EQ(list.Entries(), SelectionSort(paths, at, mode)) << "round " << round;
        for (std::size_t k = 0; k < at.size(); ++k)
            EXPECT_EQ(list.At(at[k]), paths[from[k]]);
    }
}

TEST(ListSort, EqualKeysKeepTheirOrderInBothDirections)
{
    // Equal names in other folders and other letter case.
    const std::vector<std::string> paths = {"/z/Song.mp3", "/b/x.mp3", "/a/song.mp3", "/y/SONG.mp3",
                                            "/c/a.mp3"};
    const std::vector<int> all = {0, 1, 2, 3, 4};
    PlayList up = ListOf(paths);
    SortEntries(up, all, SortMode::kNameAscending);
    EXPECT_EQ(up.Entries(), (std::vector<std::string>{"/c/a.mp3", "/z/Song.mp3", "/a/song.mp3",
                                                      "/y/SONG.mp3", "/b/x.mp3"}));
    PlayList down = ListOf(paths);
    SortEntries(down, all, SortMode::kNameDescending);
    EXPECT_EQ(down.Entries(), (std::vector<std::string>{"/b/x.mp3", "/z/Song.mp3", "/a/song.mp3",
                                                        "/y/SONG.mp3", "/c/a.mp3"}));
}

} // namespace
