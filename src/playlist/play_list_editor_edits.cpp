// The editor's commands on the play list itself: delete, up, down, sort,
// random, new and drop. Each changes the list and its lines at once; the
// mark follows the entry that is playing.
#include "playlist/play_list_editor.h"

#include "playlist/folder_scan.h"
#include "playlist/list_sort.h"
#include "playlist/play_list_model.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QScrollBar>

#include <algorithm>
#include <utility>

void PlayListEditor::DeleteSelected()
{
    PlayList& list = state_.list.entries;
    if (list.Empty())
        return;
    const std::vector<int> lines = SelectedLines();
    if (lines.empty()) {
        SelectOnly({0});
        return;
    }

    // The mark stays on its entry: it moves up by the lines deleted above it.
    // When its own line goes, it stays where that line was.
    int& marker = state_.editor.editorMarker;
    if (marker >= 0)
        marker -=
            static_cast<int>(std::lower_bound(lines.begin(), lines.end(), marker) - lines.begin());

    // One pass over the list, and the view told once: thousands of scattered
    // lines go as quickly as one.
    const int scroll = view_->verticalScrollBar()->value();
    model_->BeginReset();
    list.RemoveMany(lines);
    const int count = list.Count();
    if (marker >= count)
        marker = count - 1;
    model_->EndReset();
    view_->verticalScrollBar()->setValue(scroll);

    const int first = lines.front();
    if (count > 0)
        SelectOnly({first < count ? first : first - 1});
}

void PlayListEditor::MoveUp()
{
    const std::vector<int> lines = SelectedLines();
    if (lines.empty() || lines.front() == 0)
        return;
    int& marker = state_.editor.editorMarker;
    std::vector<int> moved;
    moved.reserve(lines.size());
    for (int i : lines) {
        state_.list.entries.Swap(i, i - 1);
        if (marker == i)
            marker = i - 1;
        else if (marker == i - 1)
            marker = i;
        moved.push_back(i - 1);
    }
    model_->LinesChanged(lines.front() - 1, lines.back());
    SelectOnly(moved);
}

void PlayListEditor::MoveDown()
{
    const std::vector<int> lines = SelectedLines();
    if (lines.empty() || lines.back() == state_.list.playListCount() - 1)
        return;
    int& marker = state_.editor.editorMarker;
    std::vector<int> moved(lines.size());
    for (std::size_t k = lines.size(); k-- > 0;) {
        const int i = lines[k];
        state_.list.entries.Swap(i, i + 1);
        if (marker == i)
            marker = i + 1;
        else if (marker == i + 1)
            marker = i;
        moved[k] = i + 1;
    }
    model_->LinesChanged(lines.front(), lines.back() + 1);
    SelectOnly(moved);
}

void PlayListEditor::Sort()
{
    PlayList& list = state_.list.entries;
    const int count = list.Count();
    if (count == 0)
        return;
    // Two or more selected lines sort among themselves, in their own places;
    // otherwise the whole list sorts.
    const std::vector<int> selected = SelectedLines();
    const bool onlySelected = selected.size() >= 2;
    std::vector<int> positions = selected;
    if (!onlySelected) {
        positions.resize(count);
        for (int i = 0; i < count; ++i)
            positions[i] = i;
    }
    const SortMode mode = state_.editor.sortMode;
    const std::vector<int> from = SortEntries(list, positions, mode);
    state_.editor.sortMode = NextSortMode(mode);

    int& marker = state_.editor.editorMarker;
    for (std::size_t k = 0; k < from.size(); ++k) {
        if (from[k] == marker) {
            marker = positions[k];
            break;
        }
    }
    model_->LinesChanged(positions.front(), positions.back());

    // Sorting the selected lines keeps them selected; sorting the whole list
    // unselects the lines whose entry changed.
    if (!onlySelected && !selected.empty()) {
        const int line = selected.front();
        SelectOnly(from[line] == line ? selected : std::vector<int>{});
    }
}

void PlayListEditor::Shuffle()
{
    PlayList& list = state_.list.entries;
    const int count = list.Count();
    if (count == 0)
        return;
    int& marker = state_.editor.editorMarker;
    // Every position swaps with any position of the whole list, as the
    // random play order is drawn.
    std::uniform_int_distribution<int> anyPosition(0, count - 1);
    for (int i = 0; i < count; ++i) {
        const int j = anyPosition(random_);
        list.Swap(i, j);
        if (marker == i)
            marker = j;
        else if (marker == j)
            marker = i;
    }
    model_->LinesChanged(0, count - 1);
    view_->selectionModel()->clearSelection();
}

void PlayListEditor::NewList()
{
    if (state_.list.entries.Empty())
        return;
    model_->BeginReset();
    state_.list.entries.Clear();
    // No line is left to mark.
    state_.editor.editorMarker = -1;
    model_->EndReset();
}

void PlayListEditor::TakeDrop(const std::vector<std::string>& items)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<std::string> found;
    for (const std::string& item : items) {
        std::vector<std::string> media = FindMediaFiles(item);
        found.insert(found.end(), std::make_move_iterator(media.begin()),
                     std::make_move_iterator(media.end()));
    }
    if (!found.empty()) {
        PlayList& list = state_.list.entries;
        const int first = list.Count();
        model_->BeginAppend(first, first + static_cast<int>(found.size()) - 1);
        for (std::string& path : found)
            list.Insert(list.Count(), std::move(path));
        model_->EndAppend();
    }
    QGuiApplication::restoreOverrideCursor();
}
