#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Replaces the file at path with bytes. The bytes go to a temporary file in
// the same folder, which is flushed to disk and renamed over path, so a
// reader sees either the old file or the whole new one. On any failure the
// temporary file is removed, the old file is left as it was and the result
// is false, with errno telling why; after the rename the folder is flushed
// too. An existing file keeps its permission
// bits. When path is a symbolic link, the file it leads to is replaced the
// same way and the link is left as it is; a link that leads to no file is
// a failure. Only a regular file (or none) is ever replaced: a FIFO, a
// device, a socket or a folder at path, or at the end of its link, is left
// as it is, logged, and the result is false with errno EPERM.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// Removes the temporary files ReplaceFile leaves behind when its process is
// ended mid-write: every regular file in folder whose name starts with
// prefix (empty: any) and ends in ".tmp<pid>_<n>" where no process <pid>
// runs any more. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder, std::string_view prefix);
