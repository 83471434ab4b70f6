#pragma once

#include "player_state.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <random>
#include <string>
#include <vector>

class PlayListModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// The play list editor "raz": a window of its own that shows the play list
// as numbered lines and edits the list itself, in place, while the player
// goes on. Its requests (play the entry double-clicked, the window was
// resized or moved) are left in state.editor for the main tick; it tells the
// control bar only that it closes.
class PlayListEditor : public QDialog {
public:
    explicit PlayListEditor(PlayerState& state, QWidget* parent = nullptr);
    ~PlayListEditor() override;

    // Asks the control bar to close the editor (Escape, Enter, 戻る, a right
    // press beside the controls, the window's close button).
    std::function<void()> closingNotice;
    // The file dialogs of 読込 and 保存, given the folder to start in; an
    // empty result when cancelled. The failure message of 保存. Tests answer
    // them.
    std::function<std::string(const std::string& startFolder)> chooseListToLoad;
    std::function<std::string(const std::string& startFolder)> chooseListToSave;
    std::function<void(const QString& message)> showFailure;
    // The file dialog of 追加: media files and folders, several at once;
    // nothing when cancelled.
    std::function<std::vector<std::string>(const std::string& startFolder)> chooseFilesToAdd;

    // Marks the line of the entry at index with ">" and makes it the editor's
    // current entry. Nothing on an empty list.
    void MarkCurrent(int index);
    // Places the controls for the client size the last resize left.
    void LayoutEditor();
    // The window's rectangle as the settings keep it: the frame's top-left
    // corner and the client size.
    void StoreRect(Settings& settings) const;

    // The buttons' commands.
    void DeleteSelected();
    void MoveUp();
    void MoveDown();
    void Sort();
    void Shuffle();
    void NewList();
    void LoadListCommand();
    void SaveListCommand();
    // 追加: appends the files and folder trees chosen, as a drop would.
    void AddFilesCommand();
    // Appends the media files of dropped files and folder trees.
    void TakeDrop(const std::vector<std::string>& items);

    QListView* View() const { return view_; }
    QLineEdit* FolderLine() const { return folderLine_; }

    // The lines that are selected, ascending.
    std::vector<int> SelectedLines() const;

protected:
    void accept() override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    using Command = void (PlayListEditor::*)();
    QPushButton* AddButton(const char* name, const QString& text, Command command);
    void OnDoubleClick();
    void OnSelectionChanged();
    void SelectOnly(const std::vector<int>& lines);
    std::string DefaultChoose(bool save, const std::string& startFolder);
    std::vector<std::string> DefaultChooseMedia(const std::string& startFolder);
    void ShowSaveFailure(const QString& message);

    PlayerState& state_;
    PlayListModel* model_ = nullptr;
    QLabel* label_ = nullptr;
    QListView* view_ = nullptr;
    QLineEdit* folderLine_ = nullptr;
    std::vector<QPushButton*> sideButtons_; // 新規 ... ランダム, top to bottom
    QPushButton* backButton_ = nullptr;
    std::string workingFolder_; // as the selection or a save left it; empty until then
    std::string addFolder_;     // where 追加 last chose from; empty until then
    std::mt19937 random_;
    bool closing_ = false;
};
