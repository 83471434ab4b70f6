/*
 * Splits a path at its last slash, then at its last dot when that dot lies within the file name.
 */
#include "platform/path_split.h"

PathParts SplitPath(const std::string& path)
{
    PathParts parts;
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    parts.folder = path.substr(0, nameStart);

    const std::size_t dot = path.rfind('.');
    // For "/a.b/c", slash is 4 and nameStart is 5, so the dot at 2 is ignored: name "c", no
    // extension.
    if (dot != std::string::npos && dot >= nameStart) {
        parts.name = path.substr(nameStart, dot - nameStart);
        parts.extension = path.substr(dot);
    } else {
        parts.name = path.substr(nameStart);
    }
    return parts;
}
