// The editor's 読込 and 保存: list files chosen in a file dialog.
#include "playlist/play_list_editor.h"

#include "platform/log.h"
#include "platform/path_split.h"
#include "platform/working_folder.h"
#include "playlist/list_file.h"
#include "playlist/media_name_filter.h"
#include "playlist/play_list_model.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {
QString FromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Why path cannot be read as a list file; empty when it can.
std::string UnreadableReason(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a FIFO must not hang
    if (fd < 0)
        return std::strerror(errno);
    struct stat info {};
    const bool file = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return file ? std::string() : std::string("not a file");
}

// The folder of the list file at path, as far down as it still exists.
std::string FolderOf(const std::string& path)
{
    const PathParts parts = SplitPath(path);
    return WorkingFolder(parts.drive + parts.folder);
}
} // namespace

std::string PlayListEditor::DefaultChoose(bool save, const std::string& startFolder)
{
    // The player quitting while the dialog is open takes the editor and its
    // dialog with it: neither is touched once the dialog returns to nothing.
    QPointer<QFileDialog> dialog = new QFileDialog(this);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without an extension gets ".hen"; saving over a file asks
    // first.
    dialog->setDefaultSuffix(QStringLiteral("hen"));
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    // Lists of other players load too; the player saves only its own.
    dialog->setNameFilter(
        save ? QStringLiteral("Select List File (*.hen *.m3u)")
             : QStringLiteral("Select List File (*.hen *.m3u *.m3u8 *.pls *.xspf)"));
    if (!startFolder.empty())
        dialog->setDirectory(FromPath(startFolder));
    const int result = dialog->exec();
    if (!dialog)
        return {};
    std::string chosen;
    if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = QFile::encodeName(dialog->selectedFiles().front()).toStdString();
    delete dialog;
    return chosen;
}

namespace {
// Files and folders, several at once: a folder chosen with 開く is taken,
// not entered (a double click still enters it).
class MediaChooser : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override
    {
        if (!selectedFiles().isEmpty())
            QDialog::accept(); // NOLINT(bugprone-parent-virtual-call): its own would enter a folder
    }
};
} // namespace

std::vector<std::string> PlayListEditor::DefaultChooseMedia(const std::string& startFolder)
{
    QPointer<MediaChooser> dialog = new MediaChooser(this);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    // Only our own dialog takes a folder as a choice.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setNameFilters({MediaNameFilter(false), QStringLiteral("Filename (*)")});
    if (!startFolder.empty())
        dialog->setDirectory(FromPath(startFolder));
    const int result = dialog->exec();
    if (!dialog)
        return {};
    std::vector<std::string> chosen;
    if (result == QDialog::Accepted)
        for (const QString& file : dialog->selectedFiles())
            chosen.push_back(QFile::encodeName(file).toStdString());
    delete dialog;
    return chosen;
}

void PlayListEditor::AddFilesCommand()
{
    // The dialog starts where it was left, else where the last opened
    // entry was.
    std::string start = WorkingFolder(addFolder_);
    if (start.empty())
        start = WorkingFolder(state_.settings.currentFolder);
    const QPointer<PlayListEditor> self(this);
    const std::vector<std::string> chosen =
        chooseFilesToAdd ? chooseFilesToAdd(start) : DefaultChooseMedia(start);
    if (!self || closing_ || chosen.empty())
        return;
    const PathParts parts = SplitPath(chosen.front());
    addFolder_ = parts.drive + parts.folder;
    TakeDrop(chosen);
}

void PlayListEditor::LoadListCommand()
{
    Settings& s = state_.settings;
    folderLine_->setText(FromPath(s.editorListPath));
    // The dialog starts in the folder of the line selected last, else in the
    // folder of the last list, else where the last opened entry was.
    std::string start = workingFolder_;
    if (start.empty())
        start = FolderOf(s.editorListPath);
    if (start.empty())
        start = WorkingFolder(s.currentFolder);
    const QPointer<PlayListEditor> self(this);
    const std::string path =
        chooseListToLoad ? chooseListToLoad(start) : DefaultChoose(false, start);
    if (!self || closing_ || path.empty())
        return;

    // A file that cannot be read as a list leaves the list as it is: nothing
    // the user has is lost to a wrong choice.
    const std::string reason = IsListFileName(path)
                                   ? UnreadableReason(path)
                                   : "not a list file (.hen, .m3u, .m3u8, .pls or .xspf)";
    if (!reason.empty()) {
        qCWarning(lcList, "cannot load the list %s: %s", path.c_str(), reason.c_str());
        return;
    }
    PlayList loaded;
    EmptyList empty{path, {}};
    if (ReadListFile(path, loaded, empty.tally) == 0)
        state_.list.emptyList = std::move(empty); // for the title line
    else
        state_.list.emptyList.reset();

    s.editorListPath = path;
    folderLine_->setText(FromPath(path));
    model_->BeginReset();
    state_.list.entries = std::move(loaded);
    // The old mark may name a line the new list has not got: none is marked.
    state_.editor.editorMarker = -1;
    model_->EndReset();
}

void PlayListEditor::SaveListCommand()
{
    Settings& s = state_.settings;
    // The dialog starts in the folder of the last list, as far down as it
    // still exists; that becomes the working folder.
    std::string start = FolderOf(s.editorListPath);
    if (start.empty())
        start = !workingFolder_.empty() ? workingFolder_ : WorkingFolder(s.currentFolder);
    else
        workingFolder_ = start;
    const QPointer<PlayListEditor> self(this);
    std::string path = chooseListToSave ? chooseListToSave(start) : DefaultChoose(true, start);
    if (!self || closing_ || path.empty())
        return;
    if (SplitPath(path).extension.empty())
        path += ".hen";
    // The player writes its lines only under a name it reads back as lines:
    // lines saved as ".pls" or ".xspf" would load as nothing, and would
    // overwrite another player's list with them.
    if (!IsLinesListFileName(path)) {
        qCWarning(lcList, "cannot save the list %s: lists are saved as .hen, .m3u or .m3u8",
                  path.c_str());
        ShowSaveFailure(QStringLiteral("リストは .hen または .m3u の名前で保存してください。\n%1")
                            .arg(FromPath(path)));
        return;
    }

    s.editorListPath = path;
    if (WriteListFile(path, state_.list.entries))
        return;
    const std::string reason = std::strerror(errno);
    qCWarning(lcList, "cannot save the list %s: %s", path.c_str(), reason.c_str());
    ShowSaveFailure(QStringLiteral("リストを保存できませんでした。\n%1\n%2")
                        .arg(FromPath(path), QString::fromLocal8Bit(reason.c_str())));
}

void PlayListEditor::ShowSaveFailure(const QString& message)
{
    if (showFailure) {
        showFailure(message);
        return;
    }
    // As with the file dialogs: a quit while the message is up takes it with
    // the editor, and it is not touched afterwards.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    box->exec();
    delete box;
}
