/*
 * Finds skin background bitmaps in the "bg" subfolder of the program folder and of an optional
 * shared folder. BackgroundPath keeps the program folder's file and switches to the shared
 * folder's only when that one alone exists. BackgroundFiles gathers ".bmp" files from both folders
 * and sorts them. The one-argument forms pass SharedDataFolder() as the shared folder.
 */
#include "skin/background_files.h"

#include "platform/program_folder.h"
#include "platform/text_compare.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// One trailing slash is dropped, so "/opt/q/" and "/opt/q" both give "/opt/q/bg/a.bmp". An empty
// file gives the folder itself, ending in "/".
std::string InBg(const std::string& folder, const std::string& file)
{
    std::string base = folder;
    if (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/bg/" + file;
}

void AddBitmaps(const std::string& bg, std::vector<std::string>& names)
{
    std::error_code error;
    // An error on opening or on a step ends the loop quietly, so an unreadable folder adds no
    // names.
    fs::directory_iterator it(bg, error);
    const fs::directory_iterator end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError))
            continue;
        std::string name = it->path().filename().string();
        // The length check keeps substr in range; "A.BMP" passes the case-folded comparison.
        if (name.size() >= 4
            && EqualsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".bmp"))
            names.push_back(std::move(name));
    }
}
} // namespace

std::string BackgroundPath(const std::string& programFolder, const std::string& file)
{
    return BackgroundPath(programFolder, SharedDataFolder(), file);
}

std::string BackgroundPath(const std::string& programFolder, const std::string& sharedFolder,
                           const std::string& file)
{
    std::string own = InBg(programFolder, file);
    // With no shared folder or no file name, the own path is returned without touching the disk.
    if (sharedFolder.empty() || file.empty())
        return own;
    // The user's own file, when there is one; a missing one is reported
    // under the user's folder.
    std::error_code error;
    std::string shared = InBg(sharedFolder, file);
    if (!fs::exists(own, error) && fs::exists(shared, error))
        return shared;
    return own;
}

std::vector<std::string> BackgroundFiles(const std::string& programFolder)
{
    return BackgroundFiles(programFolder, SharedDataFolder());
}

std::vector<std::string> BackgroundFiles(const std::string& programFolder,
                                         const std::string& sharedFolder)
{
    std::vector<std::string> names;
    AddBitmaps(InBg(programFolder, ""), names);
    if (!sharedFolder.empty())
        AddBitmaps(InBg(sharedFolder, ""), names);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int folded = CompareIgnoreCase(a, b);
        // Names equal when case is folded, such as "a.bmp" and "A.bmp", are ordered by their bytes
        // and both kept. Only exact twins, like one name in both folders, end up side by side for
        // unique to drop.
        return folded != 0 ? folded < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
