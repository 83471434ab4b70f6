#pragma once

#include <QTimer>

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct PlayerParts;

// Saves as you go: a change to what the player keeps (the list, the
// settings, the volume, the open file's index points) reaches disk a
// moment later, so that a session ended without a quit (a SIGKILL, a
// crash) loses only the last moment. The tick shows each change to it;
// the first change arms a single-shot timer, and when that runs out the
// values as they stand are copied and written on a thread of their own
// (the bar goes on), each file replaced whole. A player that changes
// nothing neither wakes nor writes. The quit still saves everything on
// the spot.
class SaveAsYouGo {
public:
    // From the first change seen to the save handed to its thread.
    static constexpr int kDelayMs = 1000;

    explicit SaveAsYouGo(PlayerParts& parts);
    ~SaveAsYouGo(); // waits for a save under way
    SaveAsYouGo(const SaveAsYouGo&) = delete;
    SaveAsYouGo& operator=(const SaveAsYouGo&) = delete;

    // The kept values as they stand now are the ones on disk: after the
    // start read them. With listOnDisk false the list is not (the command
    // line gave another), and is saved as a change.
    void Baseline(bool listOnDisk);
    // After each tick: a value that differs from the one last saved arms
    // the timer; a save that has finished is taken in. withList false: the
    // list is not to be kept (a list file named gave nothing).
    void Notice(bool withList);
    // Waits for a save under way and takes in what it did: before a save
    // made on the spot, which must not cross it.
    void Settle();
    // The quit saves on the spot from here on: a save under way is waited
    // for and none starts again.
    void Finish();

private:
    struct Job;
    void Start();

    PlayerParts& parts_;
    QTimer timer_;
    std::unique_ptr<Job> job_; // the save under way, with what it writes
    std::future<void> running_;
    bool baselined_ = false;
    bool finished_ = false;
    bool withList_ = true;
    // What was last handed to a save (or found on disk at the start).
    std::uint64_t listHanded_ = 0;
    bool listWasKept_ = true;
    std::string settingsHanded_;
    std::uint32_t volumeHanded_ = 0;
    std::string pointsMediaHanded_;
    std::vector<std::string> pointTimesHanded_;
    std::vector<std::string> pointTextsHanded_;
};
