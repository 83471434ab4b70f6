#include "playlist/play_list.h"

#include "platform/text_compare.h"

#include <algorithm>
#include <iterator>
#include <utility>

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

void PlayList::RemoveMany(const std::vector<int>& indices)
{
    if (indices.empty())
        return;
    std::size_t out = static_cast<std::size_t>(indices.front());
    std::size_t next = 0;
    for (std::size_t in = out; in < entries_.size(); ++in) {
        if (next < indices.size() && static_cast<std::size_t>(indices[next]) == in) {
            ++next;
            continue;
        }
        entries_[out++] = std::move(entries_[in]);
    }
    entries_.resize(out);
}

void PlayList::Replace(int index, std::string path) { entries_[index] = std::move(path); }

void PlayList::Swap(int a, int b) { std::swap(entries_[a], entries_[b]); }

const std::string& PlayList::At(int index) const
{
    static const std::string none;
    return index >= 0 && index < Count() ? entries_[index] : none;
}
