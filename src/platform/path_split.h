#pragma once

#include <string>

// A path taken apart the way _splitpath does it, on POSIX paths.
//   drive     always empty (POSIX paths have none)
//   folder    everything up to and including the last "/", or empty
//   name      the file name without its extension
//   extension from the last "." of the file name to its end, dot included,
//             or empty when the file name has no dot. One rule, no special
//             cases: ".hidden" is all extension and has an empty name, and a
//             dot inside a folder name never starts an extension.
struct PathParts {
    std::string drive;
    std::string folder;
    std::string name;
    std::string extension;
};

PathParts SplitPath(const std::string& path);
