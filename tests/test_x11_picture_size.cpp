// The picture's size on a real X server with the real device: the window at
// 100 % has the shape the picture is shown at (its pixels' aspect and its
// rotation honoured), and full screen starts from that shape.
#include "app/main_window.h"
#include "playback/full_screen_destination.h"
#include "skin/video_window.h"
#include "support/test_media.h"
#include "support/wait_for.h"
#include "support/x11_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct X11PictureSizeTest : X11Bar {
    // Starts the player on a clip at the given size step; true once its
    // picture is laid out in the video window.
    bool Start(const std::string& clip, int sizeIndex)
    {
        window.reset();
        state = PlayerState();
        window = std::make_unique<MainWindow>(state, *port, keys, waveOut,
                                              std::vector<std::string>{"quenby", clip});
        state.settings.videoSizeIndex = sizeIndex;
        window->InitDialog();
        return WaitFor([&] {
            return state.video.zoomPercent != 0
                   && window->Windows().Video()->size()
                          == QSize(state.video.videoScaledWidth, state.video.videoScaledHeight);
        });
    }
};

TEST_F(X11PictureSizeTest, TheWindowHasThePicturesDisplayShape)
{
    struct Case {
        const char* clip;
        QSize shown;  // as the device reports it
        QSize window; // at 100 %, or the step that fits 1280 x 1024
        int percent;
        QSize full1; // FULL1 on 1280 x 1024
    };
    const Case cases[] = {
        // 1440 x 1080 with 4:3 pixels: 16:9, lowered to 50 % to fit.
        {"anamorphic.ts", {1920, 1080}, {960, 540}, 50, {1280, 720}},
        // 720 x 480 meant 4:3.
        {"dvd43.mpg", {720, 540}, {720, 540}, 100, {1280, 960}},
        // 320 x 180 turned a quarter either way: upright.
        {"turned90.mp4", {180, 320}, {180, 320}, 100, {576, 1024}},
        {"turned270.mp4", {180, 320}, {180, 320}, 100, {576, 1024}},
        // Square pixels, no rotation.
        {"clip.mpg", {320, 240}, {320, 240}, 100, {1280, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        ASSERT_TRUE(Start(TestMedia() + "/" + c.clip, 2));
        EXPECT_EQ(QSize(state.video.videoWidth, state.video.videoHeight), c.shown);
        EXPECT_EQ(window->Windows().Video()->size(), c.window);
        EXPECT_EQ(state.video.zoomPercent, c.percent);
        // Full screen and the crop start from the same size.
        state.video.screenWidth = 1280;
        state.video.screenHeight = 1024;
        state.settings.fullScreenSizeMode = 4;
        SetFullScreenDestination(state);
        EXPECT_EQ(QSize(state.video.destWidth, state.video.destHeight), c.full1);
    }
}

} // namespace
