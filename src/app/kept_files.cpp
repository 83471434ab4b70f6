#include "app/kept_files.h"

#include "app/settings.h"
#include "platform/atomic_file.h"
#include "platform/fallback_saves.h"
#include "platform/log.h"
#include "platform/program_folder.h"
#include "platform/read_file.h"
#include "platform/wave_out.h"
#include "playlist/list_file.h"

#include <cerrno>
#include <cstring>

namespace {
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
    const bool standIn = FallbackStandsInFor(programFolder);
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
        if (ownState != FileState::kReadable || IsNewerFile(saved, own)) {
            sources.folders[i] = fallback;
            qCInfo(lcFiles, "reading %s, saved there in place of %s", saved.c_str(), own.c_str());
        } else {
            qCDebug(lcFiles, "reading %s, newer than %s", own.c_str(), saved.c_str());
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
        // older now, and the next start reads these. An installed player's
        // own files there stand in for nobody else's any more.
        if (fallback == programFolder)
            ForgetFallbackStandIn();
        return programFolder;
    }
    if (fallback == programFolder) {
        qCWarning(lcFiles, "the play list and settings could not be saved");
        return {};
    }
    // The marker first: files there without it would be taken for nobody's.
    MarkFallbackFor(programFolder);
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
