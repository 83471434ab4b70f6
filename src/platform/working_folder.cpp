// The working folder: where the file dialogs start.
#include "platform/working_folder.h"

#include <unistd.h>

namespace {
bool CanEnter(const std::string& folder)
{
    // A folder can be entered when it can be searched; access() follows
    // links as entering would, and a file is no folder.
    return ::access((folder + "/.").c_str(), X_OK) == 0;
}
} // namespace

std::string WorkingFolder(const std::string& folder)
{
    if (folder.empty() || folder[0] != '/' || !CanEnter("/"))
        return {};
    std::string deepest = "/";
    std::size_t pos = 1;
    while (pos < folder.size()) {
        std::size_t end = folder.find('/', pos);
        if (end == std::string::npos)
            end = folder.size();
        if (end > pos) {
            const std::string next =
                (deepest == "/" ? deepest : deepest + "/") + folder.substr(pos, end - pos);
            if (!CanEnter(next))
                break;
            deepest = next;
        }
        pos = end + 1;
    }
    return deepest;
}
