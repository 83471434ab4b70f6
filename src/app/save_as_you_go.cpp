#include "app/save_as_you_go.h"

#include "app/kept_files.h"
#include "app/player_parts.h"
#include "app/settings.h"
#include "platform/log.h"
#include "playback/index_points.h"

#include <QThread>

#include <chrono>
#include <exception>
#include <optional>

namespace {
// A save still under way when the timer runs out again is waited for this
// long before the next is tried.
constexpr int kBusyRetryMs = 200;

// The settings as the settings file would hold them, keyed by the built-in
// template: a text to tell a change by, made without reading a file.
std::string SettingsKey(const PlayerState& state) { return SettingsText(state, {}); }
} // namespace

struct SaveAsYouGo::Job {
    std::optional<KeptValues> kept;
    std::optional<IndexSave> index;
    std::string programFolder;
    bool programFolderBlocked = false;
};

SaveAsYouGo::SaveAsYouGo(PlayerParts& parts) : parts_(parts)
{
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Start(); });
}

SaveAsYouGo::~SaveAsYouGo()
{
    if (running_.valid())
        running_.wait();
}

void SaveAsYouGo::Baseline(bool listOnDisk)
{
    const PlayerState& state = parts_.state;
    baselined_ = true;
    listHanded_ = state.list.entries.Revision();
    listWasKept_ = listOnDisk;
    settingsHanded_ = SettingsKey(state);
    volumeHanded_ = parts_.waveOut.GetVolume();
    pointsMediaHanded_ = state.media.currentPath;
    pointTimesHanded_ = parts_.index.pointTimes;
    pointTextsHanded_ = parts_.index.pointTexts;
}

void SaveAsYouGo::Notice(bool withList)
{
    if (!baselined_ || finished_)
        return;
    withList_ = withList;
    if (running_.valid() && running_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        Settle();
    if (timer_.isActive())
        return;
    const PlayerState& state = parts_.state;
    const bool listChanged =
        withList && (!listWasKept_ || state.list.entries.Revision() != listHanded_);
    const bool pointsChanged = state.points.indexModified && !state.media.currentPath.empty()
                               && (state.media.currentPath != pointsMediaHanded_
                                   || parts_.index.pointTimes != pointTimesHanded_
                                   || parts_.index.pointTexts != pointTextsHanded_);
    if (listChanged || pointsChanged || parts_.waveOut.GetVolume() != volumeHanded_
        || SettingsKey(state) != settingsHanded_)
        timer_.start();
}

void SaveAsYouGo::Start()
{
    if (finished_)
        return;
    if (running_.valid()) {
        timer_.start(kBusyRetryMs);
        return;
    }
    const PlayerState& state = parts_.state;
    auto job = std::make_unique<Job>();
    const bool listChanged =
        withList_ && (!listWasKept_ || state.list.entries.Revision() != listHanded_);
    std::string settings = SettingsKey(state);
    const std::uint32_t volume = parts_.waveOut.GetVolume();
    if (listChanged || settings != settingsHanded_ || volume != volumeHanded_) {
        // The list is copied only when it is to be written.
        job->kept = TakeKeptValues(state, parts_.waveOut, listChanged);
        if (listChanged) {
            listHanded_ = state.list.entries.Revision();
            listWasKept_ = true;
        }
        settingsHanded_ = std::move(settings);
        volumeHanded_ = volume;
    }
    if (state.points.indexModified && !state.media.currentPath.empty()) {
        job->index = TakeIndexSave(state, parts_.index, parts_.programFolder);
        pointsMediaHanded_ = state.media.currentPath;
        pointTimesHanded_ = parts_.index.pointTimes;
        pointTextsHanded_ = parts_.index.pointTexts;
    }
    if (!job->kept && !job->index)
        return;
    job->programFolder = parts_.programFolder;
    job->programFolderBlocked = parts_.kept.programFolderBlocked;
    job_ = std::move(job);
    Job* running = job_.get();
    running_ = std::async(std::launch::async, [running] {
        // What cannot be saved now (memory ran out for the text) is saved
        // by the next change or the quit; the bar's thread never sees it.
        try {
            if (running->kept)
                SaveKeptValues(*running->kept, running->programFolder,
                               running->programFolderBlocked);
            if (running->index)
                RunIndexSave(*running->index);
        } catch (const std::exception& error) {
            qCWarning(lcFiles, "a save as you go failed: %s", error.what());
        }
    });
}

void SaveAsYouGo::Settle()
{
    if (!running_.valid())
        return;
    running_.get();
    if (job_ && job_->index)
        ApplyIndexSave(parts_.state, parts_.index, *job_->index);
    job_.reset();
}

void SaveAsYouGo::Finish()
{
    finished_ = true;
    // A lost display may end the player from another thread, which the
    // timer's own thread stops for it (the finished flag keeps it idle).
    if (QThread::currentThread() == timer_.thread())
        timer_.stop();
    Settle();
}
