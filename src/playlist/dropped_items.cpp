#include "playlist/dropped_items.h"

#include "playlist/folder_scan.h"
#include "playlist/list_file.h"

namespace {
// No media among the items: the last of them, a list file read in its own
// order, or else the item itself.
void ListLastItem(PlayList& list, const std::vector<std::string>& items)
{
    if (!list.Empty() || items.empty())
        return;
    const std::string& last = items.back();
    if (IsListFileName(last))
        ReadListFile(last, list);
    else
        list.AddSorted(last); // whatever it is; opening it tells
}
} // namespace

void ListDroppedItems(PlayList& list, const std::vector<std::string>& items)
{
    list.Clear();
    for (const std::string& item : items)
        ScanItem(item, list);
    ListLastItem(list, items);
}

void ListGivenItems(PlayList& list, const std::vector<std::string>& items)
{
    list.Clear();
    for (const std::string& item : items) {
        // A folder's files sorted among themselves, after what came before.
        PlayList part;
        ScanItem(item, part);
        for (const std::string& path : part.Entries())
            list.Insert(list.Count(), path);
    }
    ListLastItem(list, items);
}
