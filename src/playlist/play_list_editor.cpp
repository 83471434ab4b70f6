// The editor's window: its controls, their places, and what the mouse and
// the keys do to the window itself.
#include "playlist/play_list_editor.h"

#include "platform/dropped_paths.h"
#include "platform/path_split.h"
#include "platform/working_folder.h"
#include "playlist/play_list_model.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

// Seeds the shuffle generator from std::random_device, builds the controls, then sizes and places
// the window from the saved settings.
PlayListEditor::PlayListEditor(PlayerState& state, QWidget* parent)
    : QDialog(parent, Qt::Window),
      state_(state),
      random_(std::random_device{}())
{
    setObjectName(QStringLiteral("PlayListEditor"));
    setWindowTitle(QStringLiteral("raz"));
    // Without this, Qt never calls dragEnterEvent or dropEvent.
    setAcceptDrops(true);
    setSizeGripEnabled(false);

    label_ = new QLabel(QStringLiteral("PlayList"), this);
    label_->setObjectName(QStringLiteral("label"));

    model_ = new PlayListModel(state_, this);
    view_ = new QListView(this);
    view_->setObjectName(QStringLiteral("list"));
    view_->setModel(model_);
    // Extended selection lets one command act on several lines. SelectedLines gathers them in
    // ascending order.
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every line is as high as the next: the view never measures the list.
    view_->setUniformItemSizes(true);
    // The lambda ignores the clicked index. OnDoubleClick reads the selection instead.
    connect(view_, &QAbstractItemView::doubleClicked, this, [this] { OnDoubleClick(); });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnSelectionChanged(); });

    // Top to bottom along the right edge, as LayoutEditor places them.
    AddButton("new", QStringLiteral("新規"), &PlayListEditor::NewList);
    AddButton("load", QStringLiteral("読込"), &PlayListEditor::LoadListCommand);
    AddButton("save", QStringLiteral("保存"), &PlayListEditor::SaveListCommand);
    AddButton("sort", QStringLiteral("ソート"), &PlayListEditor::Sort);
    AddButton("delete", QStringLiteral("削除"), &PlayListEditor::DeleteSelected);
    AddButton("up", QStringLiteral("上へ"), &PlayListEditor::MoveUp);
    AddButton("down", QStringLiteral("下へ"), &PlayListEditor::MoveDown);
    AddButton("random", QStringLiteral("ランダム"), &PlayListEditor::Shuffle);
    AddButton("add", QStringLiteral("追加"), &PlayListEditor::AddFilesCommand);
    backButton_ = new QPushButton(QStringLiteral("戻る"), this);
    backButton_->setObjectName(QStringLiteral("back"));
    backButton_->setAutoDefault(false);
    connect(backButton_, &QPushButton::clicked, this, [this] { reject(); });

    folderLine_ = new QLineEdit(this);
    folderLine_->setObjectName(QStringLiteral("folder"));
    folderLine_->setReadOnly(true);
    folderLine_->setText(QString::fromStdString(state_.settings.editorListPath));

    // Opening: the lines are the list's entries; the caller marks the
    // current one.
    state_.editor.editorMarker = -1;

    const Settings& s = state_.settings;
    // The client size is written before resize(). A window that is not yet shown only gets its
    // resize event at show time, so LayoutEditor below would otherwise read stale sizes.
    state_.editor.editorClientWidth = s.editorWidth;
    state_.editor.editorClientHeight = s.editorHeight;
    resize(s.editorWidth, s.editorHeight);
    move(s.editorX, s.editorY);
    LayoutEditor();
}

PlayListEditor::~PlayListEditor() = default;

QPushButton* PlayListEditor::AddButton(const char* name, const QString& text, Command command)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    // Enter closes the editor; it never presses a button.
    button->setAutoDefault(false);
    // The member-function pointer is captured by value. Each button then calls its own command on
    // this editor.
    connect(button, &QPushButton::clicked, this, [this, command] { (this->*command)(); });
    sideButtons_.push_back(button);
    return button;
}

void PlayListEditor::LayoutEditor()
{
    const int w = state_.editor.editorClientWidth;
    const int h = state_.editor.editorClientHeight;
    // The list leaves 65 pixels for the button column. For example, w = 400 gives listWidth 335
    // and buttons at x = 345. The list never gets narrower than 45.
    const int listWidth = std::max(w - 65, 45);
    label_->setGeometry(5, 1, std::max(w - 10, 100), 14);
    // 追加 stands below ランダム; the list, the folder line and 戻る make room
    // for it in a small window.
    view_->setGeometry(5, 16, listWidth, std::max(h - 45, 232));
    // With h = 300 the folder line sits at y = 278. In smaller windows it never rises above 255.
    folderLine_->setGeometry(5, std::max(h - 22, 255), std::max(w - 10, 100), 20);
    // There is one y per AddButton call, in the constructor's order. sideButtons_ must not grow
    // past these nine entries.
    static constexpr int kButtonY[] = {20, 45, 65, 90, 115, 140, 160, 190, 210};
    const int x = listWidth + 10;
    for (std::size_t i = 0; i < sideButtons_.size(); ++i)
        sideButtons_[i]->setGeometry(x, kButtonY[i], 50, 20);
    // With h = 300, h - 65 = 235 > 225, so 戻る goes to y = 245. At h = 290 both branches give 235,
    // so it moves smoothly and stops at 235.
    backButton_->setGeometry(x, h - 65 > 225 ? h - 55 : 235, 50, 20);
}

void PlayListEditor::StoreRect(Settings& settings) const
{
    settings.editorX = pos().x();
    settings.editorY = pos().y();
    settings.editorWidth = width();
    settings.editorHeight = height();
}

void PlayListEditor::MarkCurrent(int index)
{
    const int count = state_.list.playListCount();
    // On an empty list the old marker is kept and no line is redrawn.
    if (count == 0)
        return;
    const int old = state_.editor.editorMarker;
    // An index outside the list clears the mark to -1. Both the old line and the new line are
    // redrawn so the ">" moves.
    state_.editor.editorMarker = index >= 0 && index < count ? index : -1;
    model_->LinesChanged(old, old);
    model_->LinesChanged(index, index);
}

std::vector<int> PlayListEditor::SelectedLines() const
{
    std::vector<int> lines;
    const QItemSelection selection = view_->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            lines.push_back(row);
    }
    // Selection ranges can overlap. Sorting and removing duplicates gives each row once, in
    // ascending order.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

void PlayListEditor::SelectOnly(const std::vector<int>& lines)
{
    QItemSelection selection;
    std::size_t i = 0;
    // Runs of consecutive lines become one range each. For example, {2, 3, 4, 7} gives 2–4 and
    // 7–7.
    while (i < lines.size()) {
        std::size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1)
            ++j;
        selection.select(model_->index(lines[i]), model_->index(lines[j]));
        i = j + 1;
    }
    QItemSelectionModel* model = view_->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!lines.empty()) {
        // NoUpdate moves the current index without touching the selection just set. scrollTo then
        // brings the first selected line into view.
        model->setCurrentIndex(model_->index(lines.front()), QItemSelectionModel::NoUpdate);
        view_->scrollTo(model_->index(lines.front()));
    }
}

void PlayListEditor::OnDoubleClick()
{
    const std::vector<int> lines = SelectedLines();
    if (lines.empty())
        return;
    const int chosen = lines.front();
    // Only a request is left for the main tick. The first selected line is played, which is not
    // always the row that was double-clicked.
    state_.requests.editor.play = chosen;
    // The mark moves at once; opening the entry marks it again.
    const int old = state_.editor.editorMarker;
    state_.editor.editorMarker = chosen;
    model_->LinesChanged(old, old);
    model_->LinesChanged(chosen, chosen);
}

void PlayListEditor::OnSelectionChanged()
{
    const QModelIndexList rows = view_->selectionModel()->selectedIndexes();
    if (rows.isEmpty())
        return;
    // selectedIndexes comes in no set order, so the smallest row is searched for.
    int first = rows.front().row();
    for (const QModelIndex& row : rows)
        first = std::min(first, row.row());
    // The folder of the topmost selected entry is shown. workingFolder_ changes only when
    // WorkingFolder returns a non-empty path, so a failed lookup keeps the last one.
    const PathParts parts = SplitPath(std::string(state_.list.entries.At(first)));
    const std::string folder = parts.drive + parts.folder;
    folderLine_->setText(QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size())));
    const std::string working = WorkingFolder(folder);
    if (!working.empty())
        workingFolder_ = working;
}

// Enter and every other close go through reject(), so there is one closing path.
void PlayListEditor::accept() { reject(); }

void PlayListEditor::reject()
{
    if (closing_)
        return;
    // The flag makes the notice go out once. Later calls, including any made while closingNotice
    // runs, return at once.
    closing_ = true;
    if (closingNotice)
        closingNotice();
    QDialog::reject();
}

void PlayListEditor::keyPressEvent(QKeyEvent* event)
{
    // Enter closes the editor as its hidden default button did.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PlayListEditor::mousePressEvent(QMouseEvent* event)
{
    // The right button beside the controls (the label is part of the
    // window's face) closes the editor.
    if (event->button() == Qt::RightButton) {
        // childAt gives nullptr over the dialog's own bare area.
        QWidget* under = childAt(event->position().toPoint());
        if (under == nullptr || under == label_) {
            event->accept();
            reject();
            return;
        }
    }
    QDialog::mousePressEvent(event);
}

void PlayListEditor::moveEvent(QMoveEvent* event)
{
    // Only a flag is set here. The position itself is read later, for example by StoreRect.
    state_.requests.editor.moved = true;
    QDialog::moveEvent(event);
}

void PlayListEditor::resizeEvent(QResizeEvent* event)
{
    // LayoutEditor reads this size. The main tick sees the request flag.
    state_.editor.editorClientWidth = width();
    state_.editor.editorClientHeight = height();
    state_.requests.editor.resized = true;
    QDialog::resizeEvent(event);
}

void PlayListEditor::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrag(event); }

void PlayListEditor::dropEvent(QDropEvent* event)
{
    std::vector<std::string> items = TakeDroppedPaths(event);
    // A drop with no usable paths is ignored.
    if (items.empty())
        return;
    // The drop source is let go first; a large tree takes a moment to scan.
    QMetaObject::invokeMethod(
        this, [this, items = std::move(items)] { TakeDrop(items); }, Qt::QueuedConnection);
}
