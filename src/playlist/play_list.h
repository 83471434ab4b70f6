#pragma once

#include <string>
#include <vector>

// The ordered list of full media paths the player works through. The same
// path may stand in it more than once. Entries come in two ways: a sorted add
// puts an entry at its place in case-insensitive path order (folder scans, a
// single chosen file, the command line); a positional insert puts it exactly
// where it is asked to (list files, the editor).
class PlayList {
public:
    // Inserts at the place of the path in case-insensitive order, after any
    // entries that compare equal. Returns the entry's index.
    int AddSorted(std::string path);
    // The same list as sorted-adding each path in turn, in one sort and one
    // merge instead of one shifting insert per path.
    void AddSortedMany(std::vector<std::string> paths);
    // Inserts at index; an index past the end (or negative) appends. Returns
    // the entry's index.
    int Insert(int index, std::string path);
    void Remove(int index);
    // Removes the entries at indices (ascending, each inside the list) in
    // one pass.
    void RemoveMany(const std::vector<int>& indices);
    // Puts path in place of the entry at index (inside the list).
    void Replace(int index, std::string path);
    void Swap(int a, int b);
    void Clear() { entries_.clear(); }

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    // The entry at index; an empty text for an index outside the list.
    const std::string& At(int index) const;
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};
