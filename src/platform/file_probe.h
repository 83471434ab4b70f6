#pragma once

#include <functional>
#include <memory>
#include <string>

// Whether a path names a regular file, asked on a thread of its own: a disk
// spinning up or a dead network mount holds only that thread, never the
// caller's. A probe that never answers is left behind when its owner goes.
class FileProbe {
public:
    enum class Answer { kWaiting, kRegularFile, kMissing, kNotAFile };

    // Starts asking about `path` (absolute). `answered` is called on the
    // probe's thread once the answer is in, unless the probe is gone by then.
    FileProbe(std::string path, std::function<void()> answered);
    ~FileProbe();
    FileProbe(const FileProbe&) = delete;
    FileProbe& operator=(const FileProbe&) = delete;

    Answer Poll() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};
