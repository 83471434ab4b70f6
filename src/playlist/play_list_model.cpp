/*
 * Builds each editor line on demand from the shared PlayerState: rowCount takes the entry count,
 * data formats the entry through LineText and compares its row with editorMarker for the mark, and
 * LinesChanged tells the view which rows to redraw. Edits made elsewhere must be followed by a
 * model call.
 */
#include "playlist/play_list_model.h"

PlayListModel::PlayListModel(PlayerState& state, QObject* parent)
    : QAbstractListModel(parent),
      state_(state)
{
}

QString PlayListModel::LineText(int index, std::string_view path, bool marked)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The name is everything after the last '/'. Example: index 6, "/m/a.mpg", marked gives ">0007
    // a.mpg".
    return QString::asprintf("%c%04d ", marked ? '>' : ' ', index + 1)
           + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

int PlayListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : state_.list.entries.Count();
}

QVariant PlayListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    return LineText(row, state_.list.entries.At(row), row == state_.editor.editorMarker);
}

void PlayListModel::LinesChanged(int first, int last)
{
    // A reversed or out-of-range span is dropped silently instead of being signalled.
    if (first > last || first < 0 || last >= rowCount())
        return;
    emit dataChanged(this->index(first), this->index(last), {Qt::DisplayRole});
}
