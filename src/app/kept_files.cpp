/*
 * Decides, at start, which folder each kept file is read from, and saves the settings, play list
 * and volume at quit. ChooseKeptFiles looks at each file in the program folder. Only when the
 * fallback folder is marked as standing in for that folder does it take the fallback copy, and
 * then only if its own copy is unreadable, missing or older. SaveParts tries the program folder
 * first. If any part fails there, or the folder is blocked, it marks the fallback folder and
 * writes every part into it. SaveKeptFiles saves from the live state, while TakeKeptValues and
 * SaveKeptValues split taking the values from saving them later.
 */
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
// What one save writes: the settings of settingsOf, the list when there is
// one, and the volume.
struct KeptParts {
    const PlayerState& settingsOf;
    const PlayList* list;
    std::uint32_t volume;
};

// Every part is written even after an earlier one fails, so one bad file does not keep the others
// from being saved; the result is true only when all succeeded.
bool SaveInto(const KeptParts& parts, const std::string& folder)
{
    bool ok = true;
    if (parts.list) {
        const std::string path = folder + "QB01.hen";
        if (!WriteListFile(path, *parts.list)) {
            qCWarning(lcFiles, "cannot save the play list to %s: %s", path.c_str(),
                      std::strerror(errno));
            ok = false;
        }
    }
    // Each logs its own failure.
    ok = WriteSettings(parts.settingsOf, folder) && ok;
    // The write stands before "&& ok" so that an earlier failure cannot short-circuit it away.
    ok = KeepVolume(parts.volume, folder) && ok;
    return ok;
}

// Example: "/opt/q/" cannot be written and the fallback is "/home/u/.q/": the first SaveInto
// fails, the marker names "/opt/q/", all parts go to the fallback, and that folder is returned.
std::string SaveParts(const KeptParts& parts, const std::string& programFolder,
                      bool programFolderBlocked)
{
    std::string fallback = FallbackFolder();
    if (programFolderBlocked) {
        qCWarning(lcFiles, "a file the player keeps in %s cannot be read; it is left as it is",
                  programFolder.c_str());
    } else if (SaveInto(parts, programFolder)) {
        if (fallback == programFolder) {
            // Saved in the fallback folder as the program folder: when that
            // is so because the folder chosen for the player cannot be
            // written, these copies stand in for it, and the next start
            // there reads them while they are the newer. An installed
            // player's own files here stand in for nobody else's.
            const std::string chosen = ChosenProgramFolder();
            if (!chosen.empty() && chosen != fallback)
                MarkFallbackFor(chosen);
            else
                ForgetFallbackStandIn();
        }
        return programFolder;
    }
    // No other folder is left to try. A blocked program folder that is also the fallback lands
    // here without any write.
    if (fallback == programFolder) {
        qCWarning(lcFiles, "the play list and settings could not be saved");
        return {};
    }
    // The marker first: files there without it would be taken for nobody's.
    MarkFallbackFor(programFolder);
    if (!SaveInto(parts, fallback)) {
        qCWarning(lcFiles, "the play list and settings could not be saved");
        return {};
    }
    qCWarning(lcFiles, "the play list and settings were saved in %s instead of %s",
              fallback.c_str(), programFolder.c_str());
    return fallback;
}
} // namespace

// Any value outside the first two cases, kVolume included, leaves the switch and gets the volume
// file's name.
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
    // Without the marker naming this program folder, fallback copies are never read, whatever
    // their age.
    const bool standIn = FallbackStandsInFor(programFolder);
    for (int i = 0; i < kKeptFileCount; ++i) {
        const char* name = KeptFileName(static_cast<KeptFile>(i));
        const std::string own = programFolder + name;
        std::string reason;
        const FileState ownState = ProbeFile(own, &reason);
        // Only logged and flagged: folders[i] still points here, unless a readable fallback copy
        // is chosen below.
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
        // A missing or unreadable own copy always yields to the fallback's; otherwise the fallback
        // wins only when it is the newer.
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
    DiscardPolledKeys(keys);
    // With no list pointer, SaveInto leaves the list file on disk untouched.
    return SaveParts({state, withList ? &state.list.entries : nullptr, waveOut.GetVolume()},
                     programFolder, programFolderBlocked);
}

KeptValues TakeKeptValues(const PlayerState& state, const WaveOut& waveOut, bool withList)
{
    KeptValues values;
    values.state.settings = state.settings;
    values.state.video = state.video;
    if (withList)
        values.state.list.entries = state.list.entries;
    values.volume = waveOut.GetVolume();
    values.withList = withList;
    return values;
}

std::string SaveKeptValues(const KeptValues& values, const std::string& programFolder,
                           bool programFolderBlocked)
{
    return SaveParts(
        {values.state, values.withList ? &values.state.list.entries : nullptr, values.volume},
        programFolder, programFolderBlocked);
}

void RemoveInterruptedSaves(const std::string& programFolder)
{
    // The "QB01." prefix is shared by the list and settings names; the Index folder is given an
    // empty prefix.
    RemoveStaleTemporaries(programFolder, "QB01.");
    RemoveStaleTemporaries(programFolder + "Index", "");
}
