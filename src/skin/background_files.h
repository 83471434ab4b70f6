#pragma once

#include <string>
#include <vector>

// The alternative skin backgrounds: files in the "bg" folder of the program
// folder and, for an installed program, of its shared data folder
// (PREFIX/share/quenby/bg/, the ones that come with it), chosen by name
// alone. A user's own file of the same name comes first.

// The name that stands for the built-in sheet. No file of that name is
// looked for.
inline constexpr char kBuiltInBackground[] = "デフォルト";

// "<program folder>bg/<file>", or the shared folder's file of that name when
// only it is there; folders end in "/" (the shared one may be empty: none).
std::string BackgroundPath(const std::string& programFolder, const std::string& file);
std::string BackgroundPath(const std::string& programFolder, const std::string& sharedFolder,
                           const std::string& file);

// The names (without folder) of the files ending in ".bmp", in any letter
// case, in both bg folders, each name once: files only, no folders. Sorted
// by name, letter case folded, so the list reads the same on every file
// system. Empty when neither folder can be read.
std::vector<std::string> BackgroundFiles(const std::string& programFolder);
std::vector<std::string> BackgroundFiles(const std::string& programFolder,
                                         const std::string& sharedFolder);
