#include "skin/background_files.h"

#include "platform/text_compare.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string BackgroundPath(const std::string& programFolder, const std::string& file)
{
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + "/bg/" + file;
}

std::vector<std::string> BackgroundFiles(const std::string& programFolder)
{
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(BackgroundPath(programFolder, ""), error);
    const fs::directory_iterator end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError))
            continue;
        std::string name = it->path().filename().string();
        if (name.size() >= 4
            && EqualsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".bmp"))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int folded = CompareIgnoreCase(a, b);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}
