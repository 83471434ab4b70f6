// A file's own chapters on the real engine: read as points the user cannot
// change, stepped through with the user's own in time order, named on the
// caption line, and never written to the index file.
#include "platform/read_file.h"
#include "playback/index_points.h"
#include "playback/position_poll.h"
#include "support/real_device.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class Chapters : public RealDevice {
protected:
    void SetUp() override
    {
        RealDevice::SetUp();
        device_ = std::make_unique<MediaDevice>(state, *port_);
        const std::string clip = Media("chapters.mkv");
        state.media.currentPath = clip;
        state.media.fileSize = static_cast<long long>(std::filesystem::file_size(clip));
        device_->OpenFile(clip);
        state.media.lengthMs = device_->StatusLength();
        state.media.lengthFrames = state.media.lengthMs;
        state.transport.paused = true; // a jump only seeks
        program_ = dir_.path().toStdString() + "/";
        LoadIndex(state, *device_, store, program_);
        LoadTitles(state, store, program_);
    }

    // Stands at ms, as the keys read it, and runs an operation.
    int From(int ms, void (*operation)(PlayerState&, MediaDevice&, const IndexStore&))
    {
        device_->SeekTo(ms);
        RecountPoints(state, *device_, store);
        operation(state, *device_, store);
        return device_->StatusPosition();
    }

    PlayerState state;
    IndexStore store;
    std::unique_ptr<MediaDevice> device_;
    QTemporaryDir dir_;
    std::string program_;
};

TEST_F(Chapters, ReadAsPointsAndCaptionsSteppedWithTheUsersOwnAndNeverWritten)
{
    ASSERT_GT(state.media.lengthMs, 19000);
    // At 0, 5 and 12 s in the file; the engine counts from the file's first
    // frame, a little after its zero.
    ASSERT_EQ(store.chapterTimes.size(), 3u);
    EXPECT_EQ(store.chapterTimes[0], 0);
    EXPECT_NEAR(store.chapterTimes[1], 5000, 50);
    EXPECT_NEAR(store.chapterTimes[2], 12000, 50);
    const int a = store.chapterTimes[1], b = store.chapterTimes[2];
    EXPECT_EQ(store.chapterTitles, (std::vector<std::string>{"Opening", "Part A", "Part B"}));
    EXPECT_TRUE(store.pointTimes.empty());

    // The names are the captions: the first from the start, each from its time.
    EXPECT_EQ(store.titleLines, (std::vector<std::string>{"◆Opening", "◆Part A", "◆Part B"}));
    EXPECT_EQ(state.points.indexPointTimes[1], a);
    EXPECT_EQ(state.points.indexPointTimes[2], b);
    EXPECT_EQ(state.points.indexPointTimes[3], state.media.lengthMs);
    EXPECT_TRUE(state.points.indexTitlesLoaded);
    device_->SeekTo(6000);
    PollPosition(state, *device_, store);
    EXPECT_EQ(store.titleLines[state.points.indexPointCursor], "◆Part A");

    // A point of the user's own at 8 s stands among them.
    device_->SeekTo(8000);
    AddPoint(state, *device_, store);
    EXPECT_EQ(store.pointTimes, (std::vector<std::string>{"8000"}));
    EXPECT_EQ(state.points.indexNumber, 3); // 0, 5 s, then it

    struct Case {
        int from;
        void (*operation)(PlayerState&, MediaDevice&, const IndexStore&);
        int lands; // one past the point's time
    } cases[] = {
        {1000, NextPoint, a + 1},  {6000, NextPoint, 8001},      {9000, NextPoint, b + 1},
        {13000, NextPoint, b + 1}, {9000, PreviousPoint, a + 1}, {13000, PreviousPoint, 8001},
        {6000, PreviousPoint, 1},  {6000, JumpForward, 8001},    {13000, JumpBack, b + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(From(c.from, c.operation), c.lands);
    }

    // A chapter cannot be deleted; the user's point can.
    state.points.indexModified = false;
    device_->SeekTo(5500);
    RecountPoints(state, *device_, store);
    DeletePoint(state, store);
    EXPECT_EQ(store.chapterTimes.size(), 3u);
    EXPECT_EQ(store.pointTimes.size(), 1u);
    EXPECT_FALSE(state.points.indexModified);

    // Only the user's point is written.
    state.points.indexModified = true;
    SaveIndex(state, store, program_);
    std::string written;
    ASSERT_TRUE(ReadRegularFile(
        IndexFilePaths(program_, state.media.currentPath, state.media.fileSize, ".idx")
            .inIndexFolder,
        written, 1 << 16));
    EXPECT_EQ(written, "[IndexTime]\r\n[8000]\r\n");

    device_->SeekTo(8500);
    RecountPoints(state, *device_, store);
    DeletePoint(state, store);
    EXPECT_TRUE(store.pointTimes.empty());
    EXPECT_EQ(store.marks.size(), 3u);
}
} // namespace
