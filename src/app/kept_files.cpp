#include "app/kept_files.h"

#include "app/settings.h"
#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/program_folder.h"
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

std::string SaveKeptFiles(const PlayerState& state, KeyState& keys, const WaveOut& waveOut,
                          const std::string& programFolder, bool withList)
{
    if (SaveInto(state, keys, waveOut, programFolder, withList))
        return programFolder;
    std::string fallback = FallbackFolder();
    if (fallback == programFolder || !SaveInto(state, keys, waveOut, fallback, withList)) {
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
