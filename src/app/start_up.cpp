// The first tick's start-up work, the background reload and the quit
// sequence.
#include "app/player_tick.h"

#include "app/kept_files.h"
#include "app/main_window.h"
#include "app/player_windows.h"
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

#include <QApplication>
#include <QDir>

#include <sys/stat.h>

#include <filesystem>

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

void PlayerTick::StartUp()
{
    PlayerState& s = state_;
    MediaDevice& device = parts_.device;
    const std::string lastList = parts_.programFolder + "QB01.hen";
    s.tick.firstTickDone = true;
    // (A quit asked for before this first tick stands: it is taken once the
    // last play list is in.)

    // The skin images.
    parts_.sheets.Load(parts_.programFolder, s.settings.backgroundFile);

    // The bar in its place, titled and shaped.
    bar_.PresentAtStart();

    // The command line, or else the last play list.
    const CommandLine line = ReadCommandLine(arguments_);
    if (line.joined) {
        s.list.entries.AddSorted(line.items.front());
        // Opening it says it is not there; it does not replace the last list.
        if (!Exists(line.items.front()))
            missingCommandLine_ = line.items.front();
    } else if (!line.items.empty()) {
        // A list file named that gives nothing says so and leaves the list
        // empty: the last play list is not what was asked for.
        s.list.emptyList = ListDroppedItems(s.list.entries, line.items);
        namedListGaveNothing_ = s.list.emptyList.has_value();
    }
    s.list.currentIndex = 0;
    if (s.list.playListCount() == 0 && !namedListGaveNothing_) {
        device.Close();
        const std::string list = parts_.kept.PathOf(KeptFile::kList);
        const FileState found = ProbeFile(list);
        std::error_code noSize;
        if (found == FileState::kReadable) {
            // An empty last list is no list that gives nothing: there is
            // nothing to read, nor to say.
            if (std::filesystem::file_size(list, noSize) != 0)
                ReadListFile(list, s.list.entries);
        } else if (found != FileState::kUnreadable && !parts_.kept.programFolderBlocked)
            ReplaceFile(lastList, ""); // created empty
    }

    // The video window and the desktop window.
    windows_.Make();

    // The counter display of the last session counts frames: the
    // device is opened in that format, as a click on the display would set.
    s.transport.timeFormatMs = s.settings.timeDisplayMode == time_display::kCounter
                                   ? TimeFormat::kFrames
                                   : TimeFormat::kMilliseconds;
    RebuildShuffle(s);
    if (s.list.playListCount() > 0 && s.settings.playAtStart)
        OpenCurrentEntry();
    else
        device.Close();
    device.AfterOpen([this] { windows_.LayoutVideo(); });

    // The volume as it stands, written back unchanged.
    WaveOut& waveOut = parts_.waveOut;
    const std::uint32_t volume = waveOut.GetVolume();
    waveOut.SetVolume(volume);
    s.bar.volumeLevel = VolumeLevelOf(volume);

    // The working folder is currentFolder itself, which the file
    // dialogs start in; the process's current folder stays where it was.
}

void PlayerTick::ReloadBackground()
{
    state_.tick.backgroundReloadPending = false;
    parts_.sheets.LoadBackground(parts_.programFolder, state_.settings.backgroundFile);
}

void PlayerTick::Quit()
{
    PlayerState& s = state_;
    // A quit from outside (a signal, the session) while dialogs of the bar
    // are open ends them as cancelled, innermost first: what they show was
    // not confirmed, and none may outlive the bar.
    for (int open = 0; open < 16; ++open) {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || top == &bar_)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else
            top->close();
    }
    if (SettingsDialog* dialog = bar_.OpenSettings())
        dialog->reject();
    // A pointer parked by full screen goes back where it was.
    windows_.RestoreCursor();
    // Points added to the open file are kept before anything closes.
    windows_.SaveIndex();
    parts_.device.Close();
    // The list, the settings and the volume are kept for the next start; a
    // program folder that cannot be written sends them to the fallback one.
    const bool onlyTheMissingPath = !missingCommandLine_.empty() && s.list.playListCount() == 1
                                    && s.list.entries.At(0) == missingCommandLine_;
    const bool stillNothing = namedListGaveNothing_ && s.list.playListCount() == 0;
    windows_.StorePlaces();
    SaveKeptFiles(s, parts_.keys, parts_.waveOut, parts_.programFolder,
                  !onlyTheMissingPath && !stillNothing, parts_.kept.programFolderBlocked);
    s.list.shuffleOrder.clear();
    s.list.shuffleOrder.shrink_to_fit();
    windows_.Release();
    parts_.sheets.Release();
    bar_.done(QDialog::Accepted);
}
