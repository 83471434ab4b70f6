#include "playlist/dropped_items.h"

#include "playlist/folder_scan.h"
#include "playlist/list_file.h"

namespace {
// No media among the items: the last of them, a list file read in its own
// order, or else the item itself.
std::optional<EmptyList> ListLastItem(PlayList& list, const std::vector<std::string>& items)
{
    if (!list.Empty() || items.empty())
        return std::nullopt;
    const std::string& last = items.back();
    if (!IsListFileName(last)) {
        list.AddSorted(last); // whatever it is; opening it tells
        return std::nullopt;
    }
    EmptyList empty{last, {}};
    if (ReadListFile(last, list, empty.tally) > 0)
        return std::nullopt;
    return empty;
}
} // namespace

std::optional<EmptyList> ListDroppedItems(PlayList& list, const std::vector<std::string>& items)
{
    list.Clear();
    for (const std::string& item : items)
        ScanItem(item, list);
    return ListLastItem(list, items);
}

std::optional<EmptyList> ListGivenItems(PlayList& list, const std::vector<std::string>& items)
{
    list.Clear();
    for (const std::string& item : items) {
        // A folder's files sorted among themselves, after what came before.
        PlayList part;
        ScanItem(item, part);
        for (int i = 0; i < part.Count(); ++i)
            list.Insert(list.Count(), part.At(i));
    }
    return ListLastItem(list, items);
}
