/*
 * Sorts a chosen set of entries in place among their own positions, keyed by whole path or by the
 * name after the last slash, and steps the mode round its four values. SortEntries sorts indices
 * over keys taken once, copies the entries in their new order, then writes them back.
 */
#include "playlist/list_sort.h"

#include "platform/text_compare.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {
std::string_view KeyOf(std::string_view path, SortMode mode)
{
    if (mode == SortMode::kPathAscending || mode == SortMode::kPathDescending)
        return path;
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
} // namespace

std::vector<int> SortEntries(PlayList& list, const std::vector<int>& positions, SortMode mode)
{
    const std::size_t n = positions.size();
    std::vector<std::string_view> keys(n);
    for (std::size_t k = 0; k < n; ++k)
        keys[k] = KeyOf(list.At(positions[k]), mode);
    std::vector<int> order(n);
    for (std::size_t k = 0; k < n; ++k)
        order[k] = static_cast<int>(k);
    const bool descending = mode == SortMode::kPathDescending || mode == SortMode::kNameDescending;
    // A stable sort: the selection sort this replaces would scramble equal
    // keys, and on thousands of entries it would take seconds.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Descending swaps the arguments instead of negating the result, so equal keys still
        // compare false both ways and keep their first order.
        return descending ? CompareIgnoreCase(keys[b], keys[a]) < 0
                          : CompareIgnoreCase(keys[a], keys[b]) < 0;
    });

    std::vector<std::string> sorted(n);
    std::vector<int> from(n);
    for (std::size_t k = 0; k < n; ++k) {
        // For positions {2, 5, 7} keyed "b", "a", "c" ascending, order is {1, 0, 2} and from is
        // {5, 2, 7}: position 2 gets the old entry at 5.
        from[k] = positions[order[k]];
        sorted[k] = list.At(from[k]); // the keys look into the entries: copy first
    }
    for (std::size_t k = 0; k < n; ++k)
        list.Replace(positions[k], std::move(sorted[k]));
    return from;
}

SortMode NextSortMode(SortMode mode)
{
    // Counts round four values: from 3 it returns to 0.
    return static_cast<SortMode>((static_cast<int>(mode) + 1) % 4);
}
