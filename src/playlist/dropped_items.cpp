#include "playlist/dropped_items.h"

#include "playlist/folder_scan.h"
#include "playlist/list_file.h"

void ListDroppedItems(PlayList& list, const std::vector<std::string>& items)
{
    list.Clear();
    for (const std::string& item : items)
        ScanItem(item, list);
    if (!list.Empty() || items.empty())
        return;
    const std::string& last = items.back();
    if (IsListFileName(last))
        ReadListFile(last, list);
    else
        list.AddSorted(last); // whatever it is; opening it tells
}
