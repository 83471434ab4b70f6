/*
 * Answers on a detached thread whether a path is a regular file, and Poll reads that answer from
 * an atomic without blocking. The thread and the owner share one heap block through shared_ptr, so
 * the thread may outlive the probe. The mutex keeps the callback from being cleared while it runs,
 * and the destructor clears it so that a late answer reaches nobody.
 */
#include "platform/file_probe.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

struct FileProbe::Shared {
    std::atomic<Answer> answer{Answer::kWaiting};
    std::vector<std::string> alongside; // written before answer, read after
    static inline const std::vector<std::string> kNone;
    std::mutex mutex; // guards answered against the owner going
    std::function<void()> answered;
};

FileProbe::FileProbe(std::string path, std::function<void()> answered, Finder alongside)
    : shared_(std::make_shared<Shared>())
{
    shared_->answered = std::move(answered);
    auto ask = [shared = shared_, path = std::move(path), alongside = std::move(alongside)] {
        std::error_code error;
        // An error from status leaves the answer kMissing; only an entry that exists and is not
        // regular gives kNotAFile.
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        Answer answer = Answer::kMissing;
        if (std::filesystem::is_regular_file(status)) {
            answer = Answer::kRegularFile;
            if (alongside)
                shared->alongside = alongside(path);
        } else if (!error && std::filesystem::exists(status))
            answer = Answer::kNotAFile;
        // This is stored only after alongside is filled, so a reader that sees a non-waiting
        // answer also sees the list.
        shared->answer = answer;
        const std::lock_guard<std::mutex> lock(shared->mutex);
        if (shared->answered)
            shared->answered();
    };
    try {
        std::thread(ask).detach();
    } catch (const std::system_error&) {
        ask(); // no thread to be had: asked here, as a last resort
    }
}

FileProbe::~FileProbe()
{
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->answered = nullptr;
}

FileProbe::Answer FileProbe::Poll() const { return shared_->answer; }

const std::vector<std::string>& FileProbe::Alongside() const
{
    return Poll() == Answer::kWaiting ? Shared::kNone : shared_->alongside;
}
