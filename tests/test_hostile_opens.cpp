// Files a user meets every day, made to be the worst for the player: a side
// subtitle file too big or of one endless line, an MP3 whose tag holds
// 200,000 frames, a list file of a million lines. Each is read off the bar's
// thread or passed over: the film plays, memory stays bounded, and the tick
// runs while the file is read. (Label "heavy": the fixtures are tens of MB.)
#include "platform/mpv_device.h"
#include "platform/subtitle_check.h"
#include "playback/open_entry.h"
#include "playback/replace_list.h"
#include "support/quiet_host.h"
#include "support/test_media.h"
#include "support/wait_for.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The most this process has held in memory so far, in MB.
long PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    return 0;
}

std::string SyncSafe(std::uint32_t n)
{
    return {char(n >> 21 & 0x7F), char(n >> 14 & 0x7F), char(n >> 7 & 0x7F), char(n & 0x7F)};
}

// An ID3v2.3 tag of frames TXXX frames, then the MPEG audio of tone.mp3.
void WriteManyFramesMp3(const std::string& path, int frames)
{
    const std::string frame =
        std::string("TXXX") + std::string("\0\0\0\6\0\0", 6) + std::string("\0a\0bcd", 6);
    std::string tag;
    tag.reserve(frame.size() * static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        tag += frame;
    std::ifstream tone(TestMedia() + "/tone.mp3", std::ios::binary);
    std::ofstream(path, std::ios::binary)
        << "ID3" << std::string("\3\0\0", 3) << SyncSafe(static_cast<std::uint32_t>(tag.size()))
        << tag << tone.rdbuf();
}

class HostileOpens : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TestMedia().empty())
            GTEST_SKIP() << "QUENBY_TEST_MEDIA is not set";
        ASSERT_TRUE(dir_.isValid());
    }
    std::string Path(const std::string& name) const
    {
        return dir_.path().toStdString() + "/" + name;
    }
    QTemporaryDir dir_;
};

// Beside the film: 20 MB of cues, and one line of 7 MB (the engine took
// over a gigabyte for it). Both are passed over; the film opens, with its memory
// no more than a film's.
TEST_F(HostileOpens, SideFilesPastTheCapsArePassedOverWithinBoundedMemory)
{
    std::filesystem::copy_file(TestMedia() + "/clip.mpg", Path("film.mpg"));
    const std::string cue = "1\n00:00:00,000 --> 00:00:01,000\nwords of a long film\n\n";
    {
        std::ofstream many(Path("film.srt"), std::ios::binary);
        for (std::size_t written = 0; written < (20u << 20); written += cue.size())
            many << cue;
        std::ofstream(Path("film.en.srt"), std::ios::binary) << "1\n00:00:00,000 --> 00:00:01,000\n"
                                                             << std::string(7u << 20, 'x') << "\n";
    }
    const long before = PeakMegabytes();
    MpvDevice device;
    EXPECT_EQ(device.send("open \"" + Path("film.mpg") + "\" type mpegvideo alias movie", 0), "");
    EXPECT_EQ(device.LastError(), "");
    EXPECT_EQ(device.send("play movie", 0), "");
    EXPECT_TRUE(WaitFor([&] { return device.send("status movie position", 64) != "0"; }));
    EXPECT_FALSE(device.NextTrack(TrackKind::kSubtitle).switched) << "a side file was loaded";
    EXPECT_LT(PeakMegabytes() - before, 300) << "MB taken by opening the film";
}

// TagLib reads the tag of 200,000 frames for about a second: the bar ticks
// meanwhile, the file plays, and the entry after it opens as well.
TEST_F(HostileOpens, AnMp3OfManyTagFramesIsReadWhileTheBarTicks)
{
    WriteManyFramesMp3(Path("frames.mp3"), 200000);
    std::filesystem::copy_file(TestMedia() + "/clip.mpg", Path("next.mpg"));
    PlayerState state;
    MpvDevice port;
    MediaDevice device{state, port};
    QuietHost host;
    state.list.entries.Insert(0, Path("frames.mp3"));
    state.list.entries.Insert(1, Path("next.mpg"));
    int ticksWhileRead = 0;
    for (int entry = 0; entry < 2; ++entry) {
        state.list.currentIndex = entry;
        OpenCurrentEntry(state, device, host);
        ASSERT_TRUE(WaitFor(
            [&] {
                if (state.reads.openedFile && !state.reads.openedFile->Ready())
                    ++ticksWhileRead;
                ContinueOpen(state, device, host);
                return !state.tick.openPending;
            },
            20000));
        EXPECT_EQ(port.LastError(), "") << entry;
        EXPECT_EQ(device.StatusMode(), DeviceMode::kPlaying) << entry;
    }
    EXPECT_GT(ticksWhileRead, 1) << "the tags were read on the bar's thread";
    EXPECT_EQ(state.media.tagTitle, "");
}

// A list file of a million lines: the list and the file playing stay as
// they were, and the tick runs, while it is read; then it replaces them.
TEST_F(HostileOpens, AListOfAMillionLinesIsReadWhileTheBarTicks)
{
    std::filesystem::copy_file(TestMedia() + "/clip.mpg", Path("a.mpg"));
    {
        std::ofstream list(Path("big.m3u"), std::ios::binary);
        for (int i = 0; i < 1000000; ++i)
            list << "a.mpg\r\n";
    }
    PlayerState state;
    RecordingPort port;
    port.opensAhead = true;
    MediaDevice device{state, port};
    QuietHost host;
    state.list.entries.Insert(0, "/old/entry.mpg");
    TakeChosenFile(state, device, host, Path("big.m3u"));
    int ticksWhileRead = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (state.reads.listFile && !state.reads.listFile->Ready()) {
                ++ticksWhileRead;
                EXPECT_EQ(state.list.entries.Entries(), std::vector<std::string>{"/old/entry.mpg"});
            }
            TakeListFileStep(state, device, host);
            return !state.reads.listFile;
        },
        30000));
    EXPECT_GT(ticksWhileRead, 1) << "the list was read on the bar's thread";
    EXPECT_GT(state.list.playListCount(), 1);
    EXPECT_EQ(state.list.entries.At(0), Path("a.mpg"));
}

} // namespace
