#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The ordered list of full media paths the player works through. The same
// path may stand in it more than once. Entries come in two ways: a sorted add
// puts an entry at its place in case-insensitive path order (folder scans, a
// single chosen file, the command line); a positional insert puts it exactly
// where it is asked to (list files, the editor).
//
// A list may hold a million entries, so the paths are kept back to back in
// one buffer and each entry is only a place in it: no block of its own per
// path, and a list ends in two frees. Removed and replaced paths leave their
// bytes behind until they outweigh the living ones; then the buffer is
// written afresh. A view from At stays valid until the list next changes.
class PlayList {
public:
    PlayList() = default;
    PlayList(const PlayList&) = default;
    PlayList& operator=(const PlayList&) = default;
    // A list moved from is empty, and changed.
    PlayList(PlayList&& other) noexcept;
    PlayList& operator=(PlayList&& other) noexcept;
    ~PlayList() = default;

    // Inserts at the place of the path in case-insensitive order, after any
    // entries that compare equal. Returns the entry's index.
    int AddSorted(std::string_view path);
    // The same list as sorted-adding each path in turn, in one sort and one
    // merge instead of one shifting insert per path.
    void AddSortedMany(std::vector<std::string> paths);
    // Inserts at index; an index past the end (or negative) appends. Returns
    // the entry's index.
    int Insert(int index, std::string_view path);
    void Remove(int index);
    // Removes the entries at indices (ascending, each inside the list) in
    // one pass.
    void RemoveMany(const std::vector<int>& indices);
    // Puts path in place of the entry at index (inside the list).
    void Replace(int index, std::string_view path);
    void Swap(int a, int b);
    void Clear();
    // Makes room for entries more entries of bytes more path bytes in all,
    // so that a long list read in one go is not copied as it grows.
    void Reserve(std::size_t entries, std::size_t bytes);

    int Count() const { return static_cast<int>(places_.size()); }
    bool Empty() const { return places_.empty(); }
    // The entry at index; an empty text for an index outside the list.
    std::string_view At(int index) const;
    // A copy of every entry in order: for small lists and checks; a long
    // list is better walked with At.
    std::vector<std::string> Entries() const;

    // Names what the list holds: every change takes a number no list of
    // this process had before, and a copy carries its original's. Two lists
    // of one revision hold the same entries, so a save of a list needs
    // nothing more to tell whether it is still the one on disk.
    std::uint64_t Revision() const { return revision_; }

private:
    struct Place {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    std::string_view ViewOf(Place place) const
    {
        return {bytes_.data() + place.offset, place.size};
    }
    // Copies path to the end of the buffer; path may lie in the buffer itself.
    Place Store(std::string_view path);
    // Notes bytes no entry uses any more, and writes the buffer afresh once
    // they outweigh the rest.
    void Drop(Place place);
    void Changed();

    std::string bytes_;
    std::vector<Place> places_;
    std::size_t deadBytes_ = 0;
    std::uint64_t revision_ = 0; // 0: empty since it was made
};
