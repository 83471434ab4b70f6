#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Whether a path names a regular file, asked on a thread of its own: a disk
// spinning up or a dead network mount holds only that thread, never the
// caller's. A probe that never answers is left behind when its owner goes.
// Files that go with a regular file (its side subtitles) can be found on the
// same thread before the answer is given.
class FileProbe {
public:
    enum class Answer { kWaiting, kRegularFile, kMissing, kNotAFile };

    using Finder = std::function<std::vector<std::string>(const std::string& path)>;
    // Starts asking about `path` (absolute). `answered` is called on the
    // probe's thread once the answer is in, unless the probe is gone by then;
    // for a regular file, `alongside` (when given) has run before on it.
    FileProbe(std::string path, std::function<void()> answered, Finder alongside = {});
    ~FileProbe();
    FileProbe(const FileProbe&) = delete;
    FileProbe& operator=(const FileProbe&) = delete;

    Answer Poll() const;
    // What `alongside` found; empty while waiting and for anything else.
    const std::vector<std::string>& Alongside() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};
