// The first tick's start-up work, the background reload and the quit
// sequence of the control bar.
#include "app/main_window.h"

#include "app/kept_files.h"
#include "app/settings.h"
#include "app/settings_dialog.h"
#include "platform/atomic_file.h"
#include "platform/desktop_window.h"
#include "platform/read_file.h"
#include "platform/wave_out.h"
#include "playback/volume.h"
#include "playlist/dropped_items.h"
#include "playlist/list_file.h"
#include "playlist/play_list_editor.h"
#include "playlist/shuffle.h"
#include "skin/video_window.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QRegion>

#include <sys/stat.h>

namespace {
// A path as given; a relative one is taken from the folder the program was
// started in.
std::string FromStartingFolder(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    const QByteArray cwd = QDir::currentPath().toLocal8Bit();
    return std::string(cwd.constData(), cwd.size()) + '/' + path;
}

bool Exists(const std::string& path)
{
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0;
}

// The command line: when every argument names a file or folder that is
// there, they are taken as a drop on the bar; otherwise they are one path
// that the shell split at its blanks, joined again with single blanks.
struct CommandLine {
    std::vector<std::string> items;
    bool joined = false;
};

CommandLine ReadCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    bool allThere = arguments.size() > 1;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        line.items.push_back(FromStartingFolder(arguments[i]));
        allThere = allThere && Exists(line.items.back());
    }
    if (allThere || line.items.empty())
        return line;
    std::string joined;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (i > 1)
            joined += ' ';
        joined += arguments[i];
    }
    line.items = {FromStartingFolder(joined)};
    line.joined = true;
    return line;
}
} // namespace

void MainWindow::StartUp()
{
    PlayerState& s = state_;
    s.tick.firstTickDone = true;
    // (A quit asked for before this first tick stands: it is taken once the
    // last play list is in.)

    // A3. The skin images.
    sheets_.Load(programFolder_, s.settings.backgroundFile);

    // A4-A6. The bar in its place, titled and shaped.
    setGeometry(s.settings.windowX, s.settings.windowY, kWidth, kHeight);
    show();
    raise();
    setWindowTitle(QStringLiteral(" ◎ Quenby PRO"));
    ApplyWindowShape();

    // A7-A8. The command line, or else the last play list.
    const CommandLine line = ReadCommandLine(arguments_);
    if (line.joined) {
        s.list.entries.AddSorted(line.items.front());
        // Opening it says it is not there; it does not replace the last list.
        if (!Exists(line.items.front()))
            missingCommandLine_ = line.items.front();
    } else if (!line.items.empty()) {
        ListDroppedItems(s.list.entries, line.items);
    }
    s.list.currentIndex = 0;
    if (s.list.playListCount() == 0) {
        device_.Close();
        const std::string list = kept_.PathOf(KeptFile::kList);
        const FileState found = ProbeFile(list);
        if (found == FileState::kReadable)
            ReadListFile(list, s.list.entries);
        else if (found != FileState::kUnreadable && !kept_.programFolderBlocked)
            ReplaceFile(LastListPath(), ""); // created empty
    }

    // A9. The video window; the layout gives it its size. It is a window of
    // its own, not one kept above the bar, so the bar can stay on top.
    if (!videoWindow_)
        videoWindow_ = new VideoWindow();
    videoWindow_->KeepBelow(this);
    videoWindow_->Place(s.settings.videoWindowX, s.settings.videoWindowY, 0, 0);
    if (!desktopWindow_)
        desktopWindow_ = new DesktopWindow();

    // A10-A12. The counter display of the last session counts frames: the
    // device is opened in that format, as a click on the display would set.
    s.transport.timeFormatMs = s.settings.timeDisplayMode == time_display::kCounter
                                   ? TimeFormat::kFrames
                                   : TimeFormat::kMilliseconds;
    RebuildShuffle(s);
    if (s.list.playListCount() > 0 && s.settings.playAtStart)
        OpenCurrentEntry();
    else
        device_.Close();
    device_.AfterOpen([this] { LayoutVideo(); });

    // A13. The volume as it stands, written back unchanged.
    const std::uint32_t volume = waveOut_.GetVolume();
    waveOut_.SetVolume(volume);
    s.bar.volumeLevel = VolumeLevelOf(volume);

    // A14. The working folder is currentFolder itself, which the file
    // dialogs start in; the process's current folder stays where it was.
}

void MainWindow::ApplyWindowShape()
{
    // Rows 0..87 full width; the feet below: 88..89 from 22 to 384, 90..92
    // in two pieces.
    QRegion shape(0, 0, 406, 88);
    shape += QRegion(22, 88, 384 - 22, 2);
    shape += QRegion(22, 90, 87 - 22, 3);
    shape += QRegion(319, 90, 384 - 319, 3);
    setMask(shape);
}

void MainWindow::ReloadBackground()
{
    state_.tick.backgroundReloadPending = false;
    sheets_.LoadBackground(programFolder_, state_.settings.backgroundFile);
}

void MainWindow::Quit()
{
    PlayerState& s = state_;
    // A quit from outside (a signal, the session) while dialogs of the bar
    // are open ends them as cancelled, innermost first: what they show was
    // not confirmed, and none may outlive the bar.
    for (int open = 0; open < 16; ++open) {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || top == this)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else
            top->close();
    }
    if (settingsDialog_)
        settingsDialog_->reject();
    // A pointer parked by full screen goes back where it was.
    if (s.windows.fullScreen && s.settings.fullScreenHideCursor && !s.windows.panelShown)
        QCursor::setPos(savedCursor_);
    // Points added to the open file are kept before anything closes.
    SaveIndex();
    device_.Close();
    // The list, the settings and the volume are kept for the next start; a
    // program folder that cannot be written sends them to the fallback one.
    const bool onlyTheMissingPath = !missingCommandLine_.empty() && s.list.playListCount() == 1
                                    && s.list.entries.At(0) == missingCommandLine_;
    if (videoWindow_) {
        s.settings.videoWindowX = videoWindow_->LastPosition().x();
        s.settings.videoWindowY = videoWindow_->LastPosition().y();
    }
    if (editor_)
        editor_->StoreRect(s.settings);
    SaveKeptFiles(s, keys_, waveOut_, programFolder_, !onlyTheMissingPath,
                  kept_.programFolderBlocked);
    s.list.shuffleOrder.clear();
    s.list.shuffleOrder.shrink_to_fit();
    delete videoWindow_;
    videoWindow_ = nullptr;
    delete desktopWindow_;
    desktopWindow_ = nullptr;
    delete editor_;
    editor_ = nullptr;
    s.windows.playListEditorOpen = false;
    sheets_.Release();
    done(QDialog::Accepted);
}
