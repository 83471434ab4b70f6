#include "playlist/play_list.h"

#include "platform/text_compare.h"

#include <algorithm>

int PlayList::AddSorted(std::string path)
{
    auto at = std::upper_bound(entries_.begin(), entries_.end(), path,
                               [](const std::string& a, const std::string& b) {
                                   return CompareIgnoreCase(a, b) < 0;
                               });
    return static_cast<int>(entries_.insert(at, std::move(path)) - entries_.begin());
}

int PlayList::Insert(int index, std::string path)
{
    if (index < 0 || index > Count())
        index = Count();
    entries_.insert(entries_.begin() + index, std::move(path));
    return index;
}

void PlayList::Remove(int index)
{
    if (index >= 0 && index < Count())
        entries_.erase(entries_.begin() + index);
}

const std::string& PlayList::At(int index) const
{
    static const std::string none;
    return index >= 0 && index < Count() ? entries_[index] : none;
}
