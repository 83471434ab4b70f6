#pragma once

#include <cstddef>
#include <string>

// Reads the whole regular file at path into out (replacing its content).
// The file is opened without blocking, so a FIFO, a device or a socket under
// a file's name never holds the caller; anything that is not a regular file,
// and any file larger than cap bytes, is refused as if it were missing.
// False on refusal or failure, with out empty. A missing file is the usual
// case and passes quietly; every other refusal is logged with the path and
// the reason under quenby.files.
bool ReadRegularFile(const std::string& path, std::string& out, std::size_t cap);

// What stands at path, for a file the player keeps between sessions.
enum class FileState {
    kMissing,    // nothing by that name
    kReadable,   // a regular file that reads
    kUnreadable, // there, but it cannot be read: no right to, a link that
                 // leads nowhere, a read error. It is the user's and must
                 // not be written over.
    kNotAFile,   // a folder, FIFO, device or socket
};

// Looks at path without blocking on it; a reason for kUnreadable goes to
// reason when it is given. Reads at most one byte.
FileState ProbeFile(const std::string& path, std::string* reason = nullptr);
