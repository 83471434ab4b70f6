/*
 * Tests index point loading, saving and editing, and title caption loading, over a temporary
 * folder tree. A RecordingPort logs each command sent and answers from its replies and queued
 * maps. SetUp makes program/Index, a and b, and sets a clip in folder a of 1000 bytes, 10000 ms
 * and 250 frames. SaveModified sets points, marks them modified and calls SaveIndex; LoadIndex
 * reads them back. The operation tests compare the exact command sequence sent to the port.
 */
#include "platform/atomic_file.h"
#include "platform/read_file.h"
#include "playback/index_points.h"
#include "support/recording_port.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
using Commands = std::vector<std::string>;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class IndexPointsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // root_ ends in "/", so paths are built by plain concatenation and FilesWritten can strip
        // it.
        root_ = dir_.path().toStdString() + "/";
        program_ = root_ + "program/";
        fs::create_directories(program_ + "Index");
        fs::create_directories(root_ + "a");
        fs::create_directories(root_ + "b");
        state.media.currentPath = root_ + "a/clip.mpg";
        // The size appears in Index folder names as "(1000)".
        state.media.fileSize = 1000;
        // 10000 ms over 250 frames is 40 ms a frame. With no later point, the next bound is 10001.
        state.media.lengthMs = 10000;
        state.media.lengthFrames = 250;
        // The format query answers milliseconds, so position reads need no format switch unless a
        // test says otherwise.
        port.replies["status movie time format"] = "milliseconds";
    }
    // Tests point the fallback folder elsewhere; the next one finds it back.
    void TearDown() override { setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1); }

    void WriteRaw(const std::string& path, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the code under test reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string ReadRaw(const std::string& path) const
    {
        std::string bytes;
        // Reads at most 1 MiB.
        ReadRegularFile(path, bytes, 1 << 20);
        return bytes;
    }

    // Every file under the temporary folder, relative to it.
    Lines FilesWritten() const
    {
        Lines files;
        // Lists regular files only, so created folders never show up; they are sorted for a stable
        // comparison.
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            if (entry.is_regular_file())
                files.push_back(entry.path().string().substr(root_.size()));
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    void SetPoints(const Lines& times)
    {
        store.pointTimes = times;
        // Keeps one empty text per time, as the store expects.
        store.pointTexts.assign(times.size(), "");
    }

    void SaveModified(const Lines& times)
    {
        SetPoints(times);
        // Without this flag SaveIndex leaves the file as it is, as
        // SavesOnlyChangesAndReplacesTheWholeFile shows.
        state.points.indexModified = true;
        SaveIndex(state, store, program_);
    }

    // Unset counts as empty: a string made from no value is no string.
    const char* const configSet_ = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig_ = configSet_ ? configSet_ : "";
    QTemporaryDir dir_;
    std::string root_;
    std::string program_;
    PlayerState state;
    RecordingPort port;
    // Declared after state and port, so both exist when device is constructed from them.
    MediaDevice device{state, port};
    IndexStore store;
};

// --- where the files are -----------------------------------------------------

TEST_F(IndexPointsTest, CopiesOfOneFileShareTheIndexFileByNameAndSize)
{
    SaveModified({"1500", "62000"});
    // A successful save clears the flag.
    EXPECT_EQ(state.points.indexModified, 0);
    EXPECT_EQ(FilesWritten(), Lines{"program/Index/clip(1000).idx"});

    // Same name and size in another folder finds the same Index folder file.
    state.media.currentPath = root_ + "b/clip.mpg";
    LoadIndex(state, device, store, program_);
    EXPECT_EQ(store.pointTimes, (Lines{"1500", "62000"}));

    // A different size gives a different name, so nothing is found and the points are cleared.
    state.media.fileSize = 1001;
    LoadIndex(state, device, store, program_);
    EXPECT_TRUE(store.pointTimes.empty());
}

TEST_F(IndexPointsTest, TheIndexFolderIsReadFirst)
{
    WriteRaw(root_ + "a/clip.idx", "[IndexTime]\r\n[2]\r\n");
    LoadIndex(state, device, store, program_);
    EXPECT_EQ(store.pointTimes, Lines{"2"});

    // Once the Index folder holds a file, it wins over the file beside the media.
    WriteRaw(program_ + "Index/clip(1000).idx", "[IndexTime]\r\n[1]\r\n");
    LoadIndex(state, device, store, program_);
    EXPECT_EQ(store.pointTimes, Lines{"1"});
}

TEST_F(IndexPointsTest, WritesBesideTheMediaOrElseInTheIndexFolder)
{
    // beside sets indexBesideMedia, and indexFolder says whether program/Index exists before the
    // save.
    const struct {
        const char* name;
        int beside;
        const char* mediaFolder;
        bool indexFolder;
        Lines written;
    } cases[] = {
        {"beside", 1, "a", true, {"a/clip.idx"}},
        {"index folder by setting", 0, "a", true, {"program/Index/clip(1000).idx"}},
        {"media folder missing", 1, "gone", true, {"program/Index/clip(1000).idx"}},
        {"the index folder is made", 0, "a", false, {"program/Index/clip(1000).idx"}},
        {"made when beside fails", 1, "gone", false, {"program/Index/clip(1000).idx"}},
    };
    for (const auto& c : cases) {
        // Resets both possible targets so each case starts clean.
        fs::remove_all(root_ + "a/clip.idx");
        fs::remove_all(program_ + "Index");
        if (c.indexFolder)
            fs::create_directory(program_ + "Index");
        state.settings.indexBesideMedia = c.beside;
        state.media.currentPath = root_ + c.mediaFolder + "/clip.mpg";
        SaveModified({"1500"});
        EXPECT_EQ(state.points.indexModified, 0) << c.name;
        EXPECT_EQ(FilesWritten(), c.written) << c.name;
        // The Index folder exists after every case and is made when it is missing.
        EXPECT_TRUE(fs::exists(program_ + "Index")) << c.name;
    }
}

TEST_F(IndexPointsTest, PointsThatCanGoNowhereStayModifiedForTheNextSave)
{
    // The fallback folder cannot be made either: its parent is a file.
    QTemporaryDir elsewhere;
    // The fallback folder cannot be made, because its parent is a plain file.
    const std::string notAFolder = elsewhere.path().toStdString() + "/config";
    WriteRaw(notAFolder, "");
    setenv("XDG_CONFIG_HOME", notAFolder.c_str(), 1);
    state.settings.indexBesideMedia = true;
    state.media.currentPath = root_ + "gone/clip.mpg";
    // The program folder is gone too, so no target remains.
    fs::remove_all(program_);
    SaveModified({"1500"});
    // The flag stays set so the next save tries again.
    EXPECT_EQ(state.points.indexModified, 1);
    EXPECT_EQ(FilesWritten(), Lines{});

    // With the folder back, a save with no new change still writes, because the flag was kept.
    fs::create_directories(program_);
    SaveIndex(state, store, program_);
    EXPECT_EQ(state.points.indexModified, 0);
    EXPECT_EQ(FilesWritten(), Lines{"program/Index/clip(1000).idx"});
}

TEST_F(IndexPointsTest, AProgramFolderThatCannotBeWrittenSendsThePointsToTheFallback)
{
    // The fallback sits under root_, so FilesWritten sees it.
    setenv("XDG_CONFIG_HOME", (root_ + "config").c_str(), 1);
    state.settings.indexBesideMedia = false;
    fs::remove_all(program_); // gone while the player ran: nothing can go there
    SaveModified({"1500"});
    EXPECT_EQ(state.points.indexModified, 0);
    // Beside them, the marker naming the program folder they stand in for.
    EXPECT_EQ(FilesWritten(),
              (Lines{"config/quenby/Index/clip(1000).idx", "config/quenby/QB01.for"}));
    EXPECT_EQ(ReadRaw(root_ + "config/quenby/Index/clip(1000).idx"), "[IndexTime]\r\n[1500]\r\n");
    // The marker holds the program folder path and a single LF.
    EXPECT_EQ(ReadRaw(root_ + "config/quenby/QB01.for"), program_ + "\n");
}

TEST_F(IndexPointsTest, ReadOnlyMediaFolderFallsBackToTheIndexFolder)
{
    // Root ignores folder permissions, so the read-only case cannot be made.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    state.settings.indexBesideMedia = true;
    ::chmod((root_ + "a").c_str(), 0555);
    // Permissions are restored before the assertions, so a failure still leaves the folder
    // removable.
    SaveModified({"1500"});
    ::chmod((root_ + "a").c_str(), 0755);
    EXPECT_EQ(FilesWritten(), Lines{"program/Index/clip(1000).idx"});
}

TEST_F(IndexPointsTest, SavesOnlyChangesAndReplacesTheWholeFile)
{
    const std::string path = program_ + "Index/clip(1000).idx";
    WriteRaw(path, "old header\r\n[IndexTime]\r\n[1]\r\n[2]\r\n[3]\r\n");
    // Not marked modified, so the file on disk stays untouched.
    SetPoints({"9"});
    SaveIndex(state, store, program_);
    EXPECT_EQ(ReadRaw(path), "old header\r\n[IndexTime]\r\n[1]\r\n[2]\r\n[3]\r\n");

    LoadIndex(state, device, store, program_);
    // Dropping the last point and marking the change rewrites the whole file, and the old header
    // survives.
    store.pointTimes.pop_back();
    store.pointTexts.pop_back();
    state.points.indexModified = true;
    SaveIndex(state, store, program_);
    EXPECT_EQ(ReadRaw(path), "old header\r\n[IndexTime]\r\n[1]\r\n[2]\r\n");
    // The save leaves no temporary file behind.
    EXPECT_EQ(FilesWritten(), Lines{"program/Index/clip(1000).idx"}); // no temporary left
}

TEST_F(IndexPointsTest, LoadIndexFindsThePointBeforeThePosition)
{
    WriteRaw(program_ + "Index/clip(1000).idx", "[IndexTime]\r\n[1000]\r\n[2000]\r\n[3000]\r\n");
    state.points.indexNumber = 7;
    // 2500 lies after 1000 and 2000 but before 3000, so the number becomes 2 and the bounds become
    // 2000 and 3000; the stale 7 is overwritten.
    port.replies["status movie position"] = "2500";
    LoadIndex(state, device, store, program_);
    EXPECT_EQ(state.points.indexNumber, 2);
    EXPECT_EQ(state.points.indexPrevTime, 2000);
    EXPECT_EQ(state.points.indexNextTime, 3000);
}

TEST_F(IndexPointsTest, LoadTitlesFillsTheCaptionTable)
{
    WriteRaw(root_ + "a/clip.txt", "[00:01]One\r\n[00:02]Two\r\n");
    // Both strip settings give the same table; only the bar line differs.
    for (int topStrip : {0, 1}) {
        state.settings.titleInTopStrip = topStrip;
        state.points.indexPointCursor = 5;
        LoadTitles(state, store, program_);
        EXPECT_EQ(store.titleLines, (Lines{"", "One", "Two"}));
        EXPECT_EQ(state.points.indexPointTimes[2], 2000);
        // Slot 3 is the end slot at lengthMs, and slot 4 is free.
        EXPECT_EQ(state.points.indexPointTimes[3], 10000);
        EXPECT_EQ(state.points.indexPointTimes[4], -1);
        EXPECT_EQ(state.points.indexPointCount, 3);
        EXPECT_EQ(state.points.indexPointCursor, 0);
        EXPECT_EQ(state.points.indexTitlesLoaded, 1);
        EXPECT_EQ(state.points.indexDisplayDirty, 3);
        EXPECT_EQ(state.bar.titleLine, topStrip == 0 ? 2 : 1);
    }

    // Folder b has no clip.txt, so the table, count and loaded flag are cleared.
    state.media.currentPath = root_ + "b/clip.mpg";
    state.settings.titleInTopStrip = false;
    LoadTitles(state, store, program_);
    EXPECT_TRUE(store.titleLines.empty());
    EXPECT_EQ(state.points.indexPointTimes[0], -1);
    EXPECT_EQ(state.points.indexPointCount, 0);
    EXPECT_EQ(state.points.indexTitlesLoaded, 0);
    EXPECT_EQ(state.bar.titleLine, 1);
}

// --- the operations ----------------------------------------------------------

TEST_F(IndexPointsTest, AddAtAnEqualTimeGoesBeforeIt)
{
    SetPoints({"1000", "2000", "3000"});
    port.replies["status movie position"] = "2000";
    AddPoint(state, device, store);
    // The new point goes before the equal one, and the number becomes 2.
    EXPECT_EQ(store.pointTimes, (Lines{"1000", "2000", "2000", "3000"}));
    EXPECT_EQ(store.pointTexts.size(), 4u);
    EXPECT_EQ(state.points.indexNumber, 2);
    EXPECT_EQ(state.points.indexModified, 1);
}

TEST_F(IndexPointsTest, PositionIsReadInMillisecondsAndTheFormatRestored)
{
    state.transport.timeFormatMs = TimeFormat::kFrames;
    // The first format query answers frames, which forces the switch to milliseconds; the second
    // answers milliseconds, which is then set back to frames.
    port.queued["status movie time format"] = {"frames", "milliseconds"};
    port.replies["status movie position"] = "4321";
    RecountPoints(state, device, store);
    EXPECT_EQ(port.commands,
              (Commands{"status movie time format", "set movie time format milliseconds",
                        "status movie position", "status movie time format",
                        "set movie time format frames"}));
    // The position read, the third command, gets a 256-byte reply buffer.
    EXPECT_EQ(port.capacities[2], 256u);

    // AddPoint reads the position the same way; an empty store gets a single point.
    port.replies["status movie position"] = "4321";
    AddPoint(state, device, store);
    EXPECT_EQ(store.pointTimes, Lines{"4321"});
}

TEST_F(IndexPointsTest, RecountStopsAtTheFirstPointNotBelow)
{
    // At 300 the scan passes 100, stops at 5000 and never reaches 200, so the number is 1.
    SetPoints({"100", "5000", "200"}); // a hand-edited file keeps its order
    port.replies["status movie position"] = "300";
    RecountPoints(state, device, store);
    EXPECT_EQ(state.points.indexNumber, 1);
}

TEST_F(IndexPointsTest, DeleteRemovesThePointAtOrBeforeThePosition)
{
    // number is set before DeletePoint. Worked cases: 2 removes "2000" and keeps 2, 3 removes
    // "3000" and drops to 2, while 0 and 9 remove nothing, with 9 clamped to 3.
    const struct {
        int number;
        Lines left;
        int numberAfter;
    } cases[] = {
        {0, {"1000", "2000", "3000"}, 0}, // nothing removed, yet marked changed
        {2, {"1000", "3000"}, 2},
        {3, {"1000", "2000"}, 2},
        {9, {"1000", "2000", "3000"}, 3},
    };
    for (const auto& c : cases) {
        SetPoints({"1000", "2000", "3000"});
        state.points.indexNumber = c.number;
        state.points.indexModified = false;
        DeletePoint(state, store);
        EXPECT_EQ(store.pointTimes, c.left) << c.number;
        EXPECT_EQ(store.pointTexts.size(), c.left.size()) << c.number;
        EXPECT_EQ(state.points.indexNumber, c.numberAfter) << c.number;
        EXPECT_EQ(state.points.indexModified, 1) << c.number;
    }
}

TEST_F(IndexPointsTest, AddAndDeleteNeedAnOpenFile)
{
    SetPoints({"1000"});
    // With the media closed, neither operation changes points, sets the flag or sends a command.
    state.transport.mediaClosed = true;
    state.points.indexNumber = 1;
    AddPoint(state, device, store);
    DeletePoint(state, store);
    EXPECT_EQ(store.pointTimes, Lines{"1000"});
    EXPECT_EQ(state.points.indexModified, 0);
    EXPECT_TRUE(port.commands.empty());
}

TEST_F(IndexPointsTest, BoundsEncloseTheCurrentStretch)
{
    // The number is clamped to 0 through the point count. The previous bound is 0 before the first
    // point, and the next bound is 10001 after the last.
    const struct {
        Lines points;
        int number;
        int numberAfter, prev, next;
    } cases[] = {
        {{}, 3, 0, 0, 10001},
        {{"1000", "2000"}, 0, 0, 0, 1000},
        {{"1000", "2000"}, 1, 1, 1000, 2000},
        {{"1000", "2000"}, 2, 2, 2000, 10001},
        {{"1000", "2000"}, 5, 2, 2000, 10001},
        {{"1000", "2000"}, -1, 0, 0, 1000},
    };
    for (const auto& c : cases) {
        SetPoints(c.points);
        state.points.indexNumber = c.number;
        RunIndexOperation(IndexOperation::kUpdateBounds, state, device, store);
        EXPECT_EQ(state.points.indexNumber, c.numberAfter) << c.number;
        EXPECT_EQ(state.points.indexPrevTime, c.prev) << c.number;
        EXPECT_EQ(state.points.indexNextTime, c.next) << c.number;
    }
}

TEST_F(IndexPointsTest, JumpsSeekOnePastThePointInBothTimeFormats)
{
    constexpr int kLeft = 2;
    constexpr int kRight = 3;
    // code is cast to IndexOperation and padKeyTicks to PadPress. A typedTimer of 70 lets the
    // typed number count, while the stale case uses 1. A backTimer of 21 rather than 20 steps back
    // one more point.
    const struct {
        const char* name;
        int code;
        int padKeyTicks, typedTimer, typed, backTimer, number;
        int numberAfter;
        int pointMs;
    } cases[] = {
        {"forward", 3, kLeft, 0, 0, 0, 1, 2, 2000},
        {"forward by a typed number", 3, kLeft, 70, 2, 0, 1, 3, 3000},
        {"forward no further than the last", 3, kLeft, 70, 9, 0, 1, 4, 4000},
        {"forward with a typed number gone stale", 3, kLeft, 1, 3, 0, 1, 2, 2000},
        {"forward right to a typed point", 3, kRight, 70, 3, 0, 1, 3, 3000},
        {"forward right without a number stays", 3, kRight, 0, 3, 0, 2, 2, 2000},
        {"back to the start of the stretch", 4, kLeft, 0, 0, 20, 2, 2, 2000},
        {"back again while the timer runs", 4, kLeft, 0, 0, 21, 2, 1, 1000},
        {"back by a typed number to the start", 4, kLeft, 70, 5, 0, 3, 0, 0},
        {"back right to a typed point", 4, kRight, 70, 2, 40, 4, 2, 2000},
        {"back right without a number stays", 4, kRight, 0, 2, 40, 3, 3, 3000},
        {"back right to a point that is not there", 4, kRight, 70, 9, 0, 1, 4, 4000},
        {"next stops at the last", 6, kLeft, 0, 0, 0, 4, 4, 4000},
        {"previous stops at the start", 7, kLeft, 0, 0, 0, 0, 0, 0},
        {"previous", 7, kLeft, 70, 3, 0, 3, 2, 2000},
    };
    // Each case runs in milliseconds first, then in frames.
    for (int timeFormatMs : {1, 0}) {
        for (const auto& c : cases) {
            SetPoints({"1000", "2000", "3000", "4000"});
            state.transport.timeFormatMs = static_cast<TimeFormat>(timeFormatMs);
            state.bar.padKeyTicks = static_cast<PadPress>(c.padKeyTicks);
            state.points.typedNumberTimer = c.typedTimer;
            state.points.typedNumber = c.typed;
            state.points.indexBackTimer = c.backTimer;
            state.points.indexNumber = c.number;
            port.commands.clear();
            RunIndexOperation(static_cast<IndexOperation>(c.code), state, device, store);

            // 10000 ms in 250 frames: 40 ms a frame.
            const int target = timeFormatMs ? c.pointMs + 1 : c.pointMs / 40 + 1;
            EXPECT_EQ(state.points.indexNumber, c.numberAfter) << c.name;
            EXPECT_EQ(
                port.commands,
                (Commands{"pause movie", "seek movie to " + std::to_string(target), "play movie"}))
                << c.name << " in " << (timeFormatMs ? "ms" : "frames");
            // Every jump clears the typed number timer.
            EXPECT_EQ(state.points.typedNumberTimer, 0) << c.name;
        }
    }
}

TEST_F(IndexPointsTest, FrameSeekCutsTheConvertedTime)
{
    const struct {
        int lengthFrames;
        int seek;
    } cases[] = {
        {250, 26},     // 1001 / 40 = 25.025
        {10000, 1002}, // a file without video counts frames in ms
        {0, 1},        // no frame count: no division by it
    };
    // Worked case for 250 frames: 1001 / 40 = 25.025, cut to 25, plus 1 gives 26.
    for (const auto& c : cases) {
        SetPoints({"1001"});
        state.transport.timeFormatMs = TimeFormat::kFrames;
        state.media.lengthFrames = c.lengthFrames;
        state.points.indexNumber = 0;
        port.commands.clear();
        // Starting from number 0, the jump targets the only point, 1001.
        NextPoint(state, device, store);
        EXPECT_EQ(port.commands[1], "seek movie to " + std::to_string(c.seek)) << c.lengthFrames;
    }
}

TEST_F(IndexPointsTest, JumpsDoNotPlayWhilePausedOrSearching)
{
    SetPoints({"1000"});
    // First paused with no search, then playing while searching at level -3.
    for (int paused : {1, 0}) {
        state.transport.paused = paused;
        state.transport.searchLevel = paused ? 0 : -3;
        state.points.indexNumber = 0;
        port.commands.clear();
        RunIndexOperation(IndexOperation::kNext, state, device, store);
        // The seek is sent, but no play command follows.
        EXPECT_EQ(port.commands, (Commands{"pause movie", "seek movie to 1001"})) << paused;
    }
}

} // namespace
