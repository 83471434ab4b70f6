// Searches, slow motion, frame steps and the A-B loop on a real clip through
// the libmpv device. clip.mpg is 320x240, 25 fps (40 ms a frame), 2970 ms
// long; each frame shows its number in the bottom strip.
#include "platform/picture_window.h"
#include "playback/ab_repeat.h"
#include "playback/search_step.h"
#include "support/media_frames.h"
#include "support/real_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class SearchClipTest : public RealDevice {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RealDevice::SetUp());
        device_ = std::make_unique<MediaDevice>(state_, *port_);
        window_ = std::make_unique<PictureWindow>();
        window_->resize(320, 240);

        device_->OpenFile(Media("clip.mpg"));
        device_->AttachWindow(window_->Handle());
        state_.media.lengthMs = 2970;
        state_.media.lengthFrames = 74;
        state_.transport.timeFormatMs = TimeFormat::kMilliseconds;
        state_.transport.mediaClosed = false;
    }
    void TearDown() override
    {
        window_.reset();
        device_.reset();
        RealDevice::TearDown();
    }

    // A seek between two frames shows the later one.
    static int FrameAt(int ms) { return (ms + 39) / 40; }
    int Shown() const { return FrameNumberIn(window_->Picture(), QRect(0, 200, 320, 40)); }
    bool Shows(int frame)
    {
        return WaitFor([&] { return Shown() == frame; });
    }
    int Position() { return device_->StatusPosition(); }
    void Step(int level)
    {
        state_.transport.searchLevel = level;
        SearchStep(state_, *device_, Presentation::kWindowed);
    }

    PlayerState state_;
    std::unique_ptr<MediaDevice> device_;
    std::unique_ptr<PictureWindow> window_;
};

TEST_F(SearchClipTest, AFrameStepShowsTheNeighbouringFrame)
{
    state_.transport.paused = true;
    state_.settings.wheelModePaused = 0; // each notch one frame
    device_->SeekTo(1200);               // frame 30
    ASSERT_TRUE(Shows(30));

    Step(3);
    EXPECT_TRUE(Shows(31)) << "shows " << Shown();
    EXPECT_EQ(state_.transport.searchLevel, 0); // one step per request
    EXPECT_EQ(state_.transport.position, 1240); // back in milliseconds
    Step(-3);
    EXPECT_TRUE(Shows(30)) << "shows " << Shown();
    Step(-1);
    EXPECT_TRUE(Shows(29)) << "shows " << Shown();
    EXPECT_EQ(port_->send("status movie time format", 256), "milliseconds");

    // At the first frame a step back stays there.
    device_->SeekTo(0);
    ASSERT_TRUE(Shows(0));
    Step(-1);
    EXPECT_TRUE(Shows(0));
}

TEST_F(SearchClipTest, SlowMotionMovesIn30MsUnits)
{
    state_.transport.paused = true;
    state_.settings.wheelModePaused = 1;
    device_->SeekTo(1000);
    // Level L forward moves searchSteps[L + 1] units, backward searchSteps[|L|].
    const struct {
        int level, from, to;
    } moves[] = {{1, 1000, 1060}, {2, 1060, 1150}, {-1, 1150, 1120}, {-3, 1120, 1030}};
    for (const auto& m : moves) {
        Step(m.level);
        EXPECT_EQ(Position(), m.to) << m.level << " from " << m.from;
        EXPECT_EQ(state_.transport.searchLevel, m.level); // slow motion runs on
    }
    EXPECT_TRUE(Shows(FrameAt(1030))) << "shows " << Shown();
}

TEST_F(SearchClipTest, ScanningMovesByTheStepTableInSeconds)
{
    device_->PlayFrom(0);
    state_.transport.paused = false;
    // Level 1 forward: 2 s on; level -1: 1 s back.
    device_->SeekTo(100);
    Step(1);
    EXPECT_EQ(Position(), 2100);
    EXPECT_TRUE(Shows(FrameAt(2100))) << "shows " << Shown();
    Step(-1);
    EXPECT_EQ(Position(), 1100);
    EXPECT_TRUE(Shows(FrameAt(1100))) << "shows " << Shown();
    // The end and the start hold a long step.
    Step(9);
    EXPECT_EQ(Position(), 2970);
    Step(-9);
    EXPECT_EQ(Position(), 0);
}

TEST_F(SearchClipTest, TheAbLoopReturnsJustAfterAWhenBIsPassed)
{
    state_.transport.paused = true;
    device_->SeekTo(500);
    state_.transport.abRepeatState = AbRepeat::kTakeA;
    AbRepeatStep(state_, *device_, Position());
    device_->SeekTo(1500);
    state_.transport.abRepeatState = AbRepeat::kTakeB;
    AbRepeatStep(state_, *device_, Position());
    ASSERT_EQ(state_.transport.abRepeatState, AbRepeat::kLooping);
    EXPECT_EQ(state_.transport.abPointAMs, 500);
    EXPECT_EQ(state_.transport.abPointBMs, 1500);
    EXPECT_EQ(state_.transport.abPointAFrames, 12);

    // Inside the stretch nothing happens; playing on past B returns to A.
    state_.transport.paused = false;
    device_->PlayFrom(1000);
    AbRepeatStep(state_, *device_, Position());
    EXPECT_GE(Position(), 1000);
    device_->PlayFrom(1490);
    ASSERT_TRUE(WaitFor([&] { return Position() >= 1500; }));
    AbRepeatStep(state_, *device_, Position());
    const int back = Position();
    EXPECT_GE(back, 501);
    EXPECT_LT(back, 800);
    EXPECT_EQ(port_->send("status movie mode", 8), "playing");
}

} // namespace
