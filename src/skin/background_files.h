#pragma once

#include <string>
#include <vector>

// The alternative skin backgrounds: files in the "bg" folder of the program
// folder, chosen by name alone.

// The name that stands for the built-in sheet. No file of that name is
// looked for.
inline constexpr char kBuiltInBackground[] = "デフォルト";

// "<program folder>bg/<file>"; programFolder ends in "/".
std::string BackgroundPath(const std::string& programFolder, const std::string& file);

// The names (without folder) of the files ending in ".bmp", in any letter
// case, in the bg folder: files only, no folders. Sorted by name, letter case
// folded, so the list reads the same on every file system. Empty when the
// folder is missing or cannot be read.
std::vector<std::string> BackgroundFiles(const std::string& programFolder);
