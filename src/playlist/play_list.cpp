#include "playlist/play_list.h"

#include "platform/text_compare.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>

namespace {
bool LessIgnoreCase(std::string_view a, std::string_view b) { return CompareIgnoreCase(a, b) < 0; }

// Dead bytes below this are left where they are: writing the buffer afresh
// would cost more than it gives back.
constexpr std::size_t kCompactAtLeast = std::size_t{64} << 10;

std::atomic<std::uint64_t> g_lastRevision{0};
} // namespace

PlayList::PlayList(PlayList&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      places_(std::move(other.places_)),
      deadBytes_(other.deadBytes_),
      revision_(other.revision_)
{
    other.Clear();
}

PlayList& PlayList::operator=(PlayList&& other) noexcept
{
    if (this != &other) {
        bytes_ = std::move(other.bytes_);
        places_ = std::move(other.places_);
        deadBytes_ = other.deadBytes_;
        revision_ = other.revision_;
        other.Clear();
    }
    return *this;
}

void PlayList::Changed() { revision_ = g_lastRevision.fetch_add(1) + 1; }

PlayList::Place PlayList::Store(std::string_view path)
{
    const Place place{bytes_.size(), path.size()};
    const char* begin = bytes_.data();
    if (!path.empty() && std::greater_equal<>()(path.data(), begin)
        && std::less<>()(path.data(), begin + bytes_.size())) {
        // A path of this list: the append may move the buffer under it.
        const std::string copy(path);
        bytes_.append(copy);
    } else {
        bytes_.append(path);
    }
    return place;
}

void PlayList::Drop(Place place)
{
    deadBytes_ += place.size;
    if (deadBytes_ < kCompactAtLeast || deadBytes_ < bytes_.size() - deadBytes_)
        return;
    std::string fresh;
    fresh.reserve(bytes_.size() - deadBytes_);
    for (Place& p : places_) {
        const std::size_t offset = fresh.size();
        fresh.append(ViewOf(p));
        p.offset = offset;
    }
    bytes_ = std::move(fresh);
    deadBytes_ = 0;
}

int PlayList::AddSorted(std::string_view path)
{
    Changed();
    const auto at =
        std::upper_bound(places_.begin(), places_.end(), path, [this](std::string_view a, Place b) {
            return LessIgnoreCase(a, ViewOf(b));
        });
    const auto index = at - places_.begin();
    const Place place = Store(path);
    places_.insert(places_.begin() + index, place);
    return static_cast<int>(index);
}

void PlayList::AddSortedMany(std::vector<std::string> paths)
{
    Changed();
    // A stable sort keeps equal new paths in the order given, and the merge
    // puts existing entries before equal new ones: each path ends up where a
    // sorted add of its own would have put it.
    std::stable_sort(paths.begin(), paths.end(), LessIgnoreCase);
    std::size_t more = 0;
    for (const std::string& path : paths)
        more += path.size();
    bytes_.reserve(bytes_.size() + more);
    std::vector<Place> merged;
    merged.reserve(places_.size() + paths.size());
    std::size_t old = 0;
    for (const std::string& path : paths) {
        // An existing entry equal to the path goes first.
        while (old < places_.size() && !LessIgnoreCase(path, ViewOf(places_[old])))
            merged.push_back(places_[old++]);
        merged.push_back(Store(path));
    }
    merged.insert(merged.end(), places_.begin() + static_cast<std::ptrdiff_t>(old), places_.end());
    places_ = std::move(merged);
}

int PlayList::Insert(int index, std::string_view path)
{
    Changed();
    if (index < 0 || index > Count())
        index = Count();
    const Place place = Store(path);
    places_.insert(places_.begin() + index, place);
    return index;
}

void PlayList::Remove(int index)
{
    Changed();
    if (index < 0 || index >= Count())
        return;
    const Place gone = places_[index];
    places_.erase(places_.begin() + index);
    Drop(gone);
}

void PlayList::RemoveMany(const std::vector<int>& indices)
{
    Changed();
    if (indices.empty())
        return;
    std::size_t out = static_cast<std::size_t>(indices.front());
    std::size_t next = 0;
    std::size_t gone = 0;
    for (std::size_t in = out; in < places_.size(); ++in) {
        if (next < indices.size() && static_cast<std::size_t>(indices[next]) == in) {
            ++next;
            gone += places_[in].size;
            continue;
        }
        places_[out++] = places_[in];
    }
    places_.resize(out);
    Drop({0, gone}); // the removed paths' bytes, as one
}

void PlayList::Replace(int index, std::string_view path)
{
    Changed();
    const Place old = places_[index];
    places_[index] = Store(path);
    Drop(old);
}

void PlayList::Swap(int a, int b)
{
    Changed();
    std::swap(places_[a], places_[b]);
}

void PlayList::Clear()
{
    Changed();
    // The memory of a long list goes back at once, not at the next fill.
    std::string().swap(bytes_);
    std::vector<Place>().swap(places_);
    deadBytes_ = 0;
}

void PlayList::Reserve(std::size_t entries, std::size_t bytes)
{
    places_.reserve(places_.size() + entries);
    bytes_.reserve(bytes_.size() + bytes);
}

std::string_view PlayList::At(int index) const
{
    return index >= 0 && index < Count() ? ViewOf(places_[index]) : std::string_view();
}

std::vector<std::string> PlayList::Entries() const
{
    std::vector<std::string> entries;
    entries.reserve(places_.size());
    for (const Place place : places_)
        entries.emplace_back(ViewOf(place));
    return entries;
}
