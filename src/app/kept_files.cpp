#include "app/kept_files.h"

#include "app/settings.h"
#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/program_folder.h"
#include "platform/read_file.h"
#include "platform/wave_out.h"
#include "playlist/list_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Beside files saved into the fallback folder: the program folder they
// stand in for, one line.
constexpr char kStandInMarker[] = "QB01.for";

bool StandsInFor(const std::string& fallback, const std::string& programFolder)
{
    std::string text;
    return ProbeFile(fallback + kStandInMarker) == FileState::kReadable
           && ReadRegularFile(fallback + kStandInMarker, text, 64 * 1024)
           && text == programFolder + "\n";
}

// The files in the fallback folder stand in for nothing now.
void ForgetStandIn(const std::string& fallback)
{
    const std::string marker = fallback + kStandInMarker;
    if (::unlink(marker.c_str()) != 0 && errno != ENOENT)
        qCWarning(lcFiles, "cannot remove %s: %s", marker.c_str(), std::strerror(errno));
}

bool Newer(const std::string& path, const std::string& than)
{
    struct stat a {};
    struct stat b {};
    if (::stat(path.c_str(), &a) != 0)
        return false;
    if (::stat(than.c_str(), &b) != 0)
        return true;
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

bool SaveInto(const PlayerState& state, KeyState& keys, const WaveOut& waveOut,
              const std::string& folder, bool withList)
{
    bool ok = true;
    if (withList) {
        const std::string path = folder + "QB01.hen";
        if (!WriteListFile(path, state.list.entries)) {
            qCWarning(lcFiles, "cannot save the play list to %s: %s", path.c_str(),
                      std::strerror(errno));
            ok = false;
        }
    }
    // Each logs its own failure.
    ok = SaveSettings(state, keys, folder) && ok;
    ok = KeepVolume(waveOut, folder) && ok;
    return ok;
}
} // namespace

const char* KeptFileName(KeptFile file)
{
    switch (file) {
    case KeptFile::kSettings: return "QB01.CFG";
    case KeptFile::kList: return "QB01.hen";
    case KeptFile::kVolume: break;
    }
    return kVolumeFileName;
}

KeptFileSources ChooseKeptFiles(const std::string& programFolder)
{
    KeptFileSources sources;
    const std::string fallback = FallbackFolder();
    const bool standIn = fallback != programFolder && StandsInFor(fallback, programFolder);
    for (int i = 0; i < kKeptFileCount; ++i) {
        const char* name = KeptFileName(static_cast<KeptFile>(i));
        const std::string own = programFolder + name;
        std::string reason;
        const FileState ownState = ProbeFile(own, &reason);
        if (ownState == FileState::kUnreadable) {
            sources.programFolderBlocked = true;
            qCWarning(lcFiles,
                      "cannot read %s: %s; it is left as it is, the player starts without "
                      "it and saves into %s at quit",
                      own.c_str(), reason.c_str(), fallback.c_str());
        }
        sources.folders[i] = programFolder;
        const std::string saved = fallback + name;
        if (!standIn || ProbeFile(saved) != FileState::kReadable)
            continue;
        if (ownState != FileState::kReadable || Newer(saved, own)) {
            sources.folders[i] = fallback;
            qCInfo(lcFiles, "reading %s, saved there in place of %s", saved.c_str(), own.c_str());
        } else {
            qCInfo(lcFiles, "reading %s, newer than %s", own.c_str(), saved.c_str());
        }
    }
    return sources;
}

std::string SaveKeptFiles(const PlayerState& state, KeyState& keys, const WaveOut& waveOut,
                          const std::string& programFolder, bool withList,
                          bool programFolderBlocked)
{
    std::string fallback = FallbackFolder();
    if (programFolderBlocked) {
        qCWarning(lcFiles, "a file the player keeps in %s cannot be read; it is left as it is",
                  programFolder.c_str());
    } else if (SaveInto(state, keys, waveOut, programFolder, withList)) {
        // Copies saved in the fallback folder for this program folder are
        // older now; an installed player's own files there stand in for
        // nobody else's.
        if (fallback == programFolder || StandsInFor(fallback, programFolder))
            ForgetStandIn(fallback);
        return programFolder;
    }
    if (fallback == programFolder) {
        qCWarning(lcFiles, "the play list and settings could not be saved");
        return {};
    }
    // The marker first: files there without it would be taken for nobody's.
    if (!ReplaceFile(fallback + kStandInMarker, programFolder + "\n"))
        qCWarning(lcFiles, "cannot write %s%s: %s", fallback.c_str(), kStandInMarker,
                  std::strerror(errno));
    if (!SaveInto(state, keys, waveOut, fallback, withList)) {
        qCWarning(lcFiles, "the play list and settings could not be saved");
        return {};
    }
    qCWarning(lcFiles, "the play list and settings were saved in %s instead of %s",
              fallback.c_str(), programFolder.c_str());
    return fallback;
}

void RemoveInterruptedSaves(const std::string& programFolder)
{
    RemoveStaleTemporaries(programFolder, "QB01.");
    RemoveStaleTemporaries(programFolder + "Index", "");
}
