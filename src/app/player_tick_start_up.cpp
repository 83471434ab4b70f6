// The first tick's start-up work, the background reload and the quit
// sequence.
#include "app/player_tick.h"

#include "app/control_bar.h"
#include "app/kept_files.h"
#include "app/player_windows.h"
#include "app/settings.h"
#include "app/settings_dialog.h"
#include "platform/atomic_file.h"
#include "platform/desktop_window.h"
#include "platform/log.h"
#include "platform/path_split.h"
#include "platform/read_file.h"
#include "platform/wave_out.h"
#include "playback/resume_step.h"
#include "playback/unplayable_entry.h"
#include "playback/volume.h"
#include "playlist/dropped_items.h"
#include "playlist/list_file.h"
#include "playlist/play_list_editor.h"
#include "playlist/shuffle.h"

#include <QApplication>
#include <QDir>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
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

// Why a path cannot be looked at, in the system's words.
QString WhyNotThere(const std::string& path)
{
    if (path.empty())
        return QStringLiteral("an empty name");
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? QStringLiteral("gone meanwhile")
                                              : QString::fromLocal8Bit(std::strerror(errno));
}

// The command line: the files and folders named, in the order given, and
// those that name nothing. A path with blanks that the shell split into
// several arguments is joined again when the joined path is there and the
// arguments on their own are not.
struct CommandLine {
    std::vector<std::string> items;
    std::vector<std::string> missing;
};

CommandLine ReadCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    if (arguments.size() < 2)
        return line;
    std::string joined;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string path = FromStartingFolder(arguments[i]);
        (Exists(path) ? line.items : line.missing).push_back(path);
        if (i > 1)
            joined += ' ';
        joined += arguments[i];
    }
    joined = FromStartingFolder(joined);
    if (!line.missing.empty() && arguments.size() > 2 && Exists(joined))
        return {{joined}, {}};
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

    // The command line, or else the last play list. What names nothing is
    // said and passed over; with nothing there at all the player starts as
    // without arguments, and the last play list stays as it was.
    const CommandLine line = ReadCommandLine(arguments_);
    if (!line.items.empty()) {
        // A list file named that gives nothing says so and leaves the list
        // empty: the last play list is not what was asked for.
        s.list.emptyList = ListGivenItems(s.list.entries, line.items);
        namedListGaveNothing_ = s.list.emptyList.has_value();
    }
    std::string notFound;
    for (const std::string& path : line.missing) {
        qCWarning(lcPlayer).noquote() << "cannot play" << QString::fromStdString(path)
                                      << "from the command line:" << WhyNotThere(path);
        const PathParts parts = SplitPath(path);
        if (!notFound.empty())
            notFound += ", ";
        notFound += parts.name + parts.extension;
    }
    s.list.currentIndex = 0;
    LoadResumePoints(s.resume, parts_.programFolder);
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
            // Like a tape left in the deck: the entry open last comes back.
            s.list.currentIndex = std::max(LastOpenedEntry(s), 0);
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
    // The sound goes where the settings say before anything plays.
    device.ChooseSound(SoundOf(s.settings));
    if (!notFound.empty()) {
        // The title says what was not found; the list goes on shortly, as
        // after an entry that could not be played.
        const std::string said = NotFoundLine(notFound);
        windows_.RenderTitleText(said, said);
        s.bar.titleScrollStarted = true;
        s.bar.titleScrollX = 0;
        device.Close();
        if (s.list.playListCount() > 0 && s.settings.playAtStart) {
            s.transport.openCurrentAfter = true;
            s.transport.skipCountdownMs = kUnplayableShownMs;
        }
    } else if (s.list.playListCount() > 0 && s.settings.playAtStart) {
        OpenCurrentEntry();
    } else {
        device.Close();
    }
    device.AfterOpen([this] { windows_.LayoutVideo(); });

    // The volume as it stands, written back unchanged.
    WaveOut& waveOut = parts_.waveOut;
    const std::uint32_t volume = waveOut.GetVolume();
    waveOut.SetVolume(volume);
    s.bar.volumeLevel = VolumeLevelOf(volume);

    // From here on what changes is saved as you go; a list from the
    // command line is a change.
    parts_.saver.Baseline(line.items.empty());

    // The working folder is currentFolder itself, which the file
    // dialogs start in; the process's current folder stays where it was.
}

void PlayerTick::ReloadBackground()
{
    state_.requests.shared.reloadBackground = false;
    speedPrinted_ = 100; // printed again on the canvas as loaded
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
        if (!top || top == &bar_.Window())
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
    // Points added to the open file are kept before anything closes; no
    // save as you go crosses the quit's.
    parts_.saver.Finish();
    windows_.SaveIndex();
    SaveResumePoints(s.resume, parts_.programFolder);
    parts_.device.Close();
    // The list, the settings and the volume are kept for the next start; a
    // program folder that cannot be written sends them to the fallback one.
    const bool stillNothing = namedListGaveNothing_ && s.list.playListCount() == 0;
    windows_.StorePlaces();
    SaveKeptFiles(s, parts_.keys, parts_.waveOut, parts_.programFolder, !stillNothing,
                  parts_.kept.programFolderBlocked);
    s.list.shuffleOrder.clear();
    s.list.shuffleOrder.shrink_to_fit();
    windows_.Release();
    parts_.sheets.Release();
    bar_.Finish();
}
