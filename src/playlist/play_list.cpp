#include "playlist/play_list.h"

#include "platform/text_compare.h"

#include <algorithm>
#include <iterator>

namespace {
bool LessIgnoreCase(const std::string& a, const std::string& b)
{
    return CompareIgnoreCase(a, b) < 0;
}
} // namespace

int PlayList::AddSorted(std::string path)
{
    auto at = std::upper_bound(entries_.begin(), entries_.end(), path, LessIgnoreCase);
    return static_cast<int>(entries_.insert(at, std::move(path)) - entries_.begin());
}

void PlayList::AddSortedMany(std::vector<std::string> paths)
{
    // A stable sort keeps equal new paths in the order given, and the merge
    // puts existing entries before equal new ones: each path ends up where a
    // sorted add of its own would have put it.
    std::stable_sort(paths.begin(), paths.end(), LessIgnoreCase);
    if (entries_.empty()) {
        entries_ = std::move(paths);
        return;
    }
    std::vector<std::string> merged;
    merged.reserve(entries_.size() + paths.size());
    std::merge(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()),
               std::make_move_iterator(paths.begin()), std::make_move_iterator(paths.end()),
               std::back_inserter(merged), LessIgnoreCase);
    entries_ = std::move(merged);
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
