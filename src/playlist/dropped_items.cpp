#include "playlist/dropped_items.h"

#include "playlist/folder_scan.h"
#include "playlist/list_file.h"

std::optional<EmptyList> ListDroppedItems(PlayList& list, const std::vector<std::string>& items)
{
    list.Clear();
    for (const std::string& item : items)
        ScanItem(item, list);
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
