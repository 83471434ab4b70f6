#pragma once

#include "player_state.h"

#include <QAbstractListModel>
#include <QString>

#include <string>
#include <string_view>

// The play list editor's lines over the play list itself: line i describes
// entry i as " %04d NAME" ("NAME" being the file name with its extension),
// or as ">%04d NAME" for the entry the editor marks. No line is stored: each
// is made when the view shows it, so a list of any length opens, scrolls and
// renumbers at once.
class PlayListModel : public QAbstractListModel {
    Q_OBJECT
public:
    PlayListModel(PlayerState& state, QObject* parent = nullptr);

    // The text of line index for the entry at path.
    static QString LineText(int index, std::string_view path, bool marked);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // What the editor tells the view after changing the list: the whole list
    // was replaced (or lost rows); the lines first to last changed; entries
    // were appended from first on.
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void LinesChanged(int first, int last);
    void BeginAppend(int first, int last) { beginInsertRows(QModelIndex(), first, last); }
    void EndAppend() { endInsertRows(); }

private:
    PlayerState& state_;
};
