/*
 * Keeps a one-line marker in the fallback folder naming the program folder its saves stand in for,
 * and compares modification times between two files. The marker is written through ReplaceFile and
 * read with a 64 KiB cap. A failed write or remove is only logged.
 */
#include "platform/fallback_saves.h"

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/program_folder.h"
#include "platform/read_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr char kMarkerName[] = "QB01.for";
} // namespace

bool FallbackStandsInFor(const std::string& programFolder)
{
    const std::string fallback = FallbackFolder();
    std::string text;
    // The probe runs first, so a missing marker just gives false. The text must be the folder plus
    // one newline: "/a/b/" matches only "/a/b/\n".
    return fallback != programFolder && ProbeFile(fallback + kMarkerName) == FileState::kReadable
           && ReadRegularFile(fallback + kMarkerName, text, 64 * 1024)
           && text == programFolder + "\n";
}

void MarkFallbackFor(const std::string& programFolder)
{
    const std::string marker = FallbackFolder() + kMarkerName;
    if (!ReplaceFile(marker, programFolder + "\n"))
        qCWarning(lcFiles, "cannot write %s: %s", marker.c_str(), std::strerror(errno));
}

void ForgetFallbackStandIn()
{
    const std::string marker = FallbackFolder() + kMarkerName;
    // A marker that is already gone (ENOENT) is the wanted state, so it is not warned about.
    if (::unlink(marker.c_str()) != 0 && errno != ENOENT)
        qCWarning(lcFiles, "cannot remove %s: %s", marker.c_str(), std::strerror(errno));
}

bool IsNewerFile(const std::string& path, const std::string& than)
{
    struct stat a {};
    struct stat b {};
    if (::stat(path.c_str(), &a) != 0)
        return false;
    if (::stat(than.c_str(), &b) != 0)
        return true;
    // Seconds decide first and nanoseconds only break a tie, so two equal times are not newer.
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}
