// The picture's size on a real X server with the real device: the window at
// 100 % has the shape the picture is shown at (its pixels' aspect and its
// rotation honoured), and full screen starts from that shape; a paused
// picture laid out again at another size stays on its frame.
#include "app/main_window.h"
#include "platform/picture_window.h"
#include "playback/full_screen_destination.h"
#include "skin/video_window.h"
#include "support/media_frames.h"
#include "support/test_media.h"
#include "support/wait_for.h"
#include "support/x11_bar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// Each way of laying the picture out again while paused, one after the
// other: the position and the frame shown stay. (The pause is the still
// button's or the space bar's, which keeps no position of its own: each
// layout used to seek back to the last seek, here the start.)
TEST_F(X11PictureSizeTest, APausedPictureStaysOnItsFrameAcrossEveryResize)
{
    ASSERT_TRUE(Start(TestMedia() + "/clip.mpg", 2));
    state.settings.fullScreenSizeMode = 5; // the whole screen
    state.settings.scanLineMode = 0;
    ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 600; }));
    state.requests.shared.action = Action::kPause;
    ASSERT_TRUE(WaitFor([&] { return state.transport.paused; }));
    // The frame on the screen once it has stopped changing.
    const auto shown = [&] {
        if (state.windows.fullScreen) {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return FrameNumberIn(screen, QRect(0, 1024 * 200 / 240, 1280, 1024 * 40 / 240));
        }
        const QSize size = window->Windows().Video()->size();
        return FrameNumberIn(
            window->Windows().Video()->Picture()->Picture(),
            QRect(0, size.height() * 200 / 240, size.width(), size.height() * 40 / 240));
    };
    int frame = -1, held = 0;
    ASSERT_TRUE(WaitFor([&] {
        QTest::qWait(30);
        const int now = shown();
        held = now == frame ? held + 1 : 0;
        frame = now;
        return held >= 5;
    }));
    ASSERT_GT(frame, 10);
    // Where the device stands, in milliseconds (what the bar's time shows).
    const std::string at = port->device.send("status movie position", 64);
    ASSERT_NE(at, "0");

    struct Path {
        const char* name;
        std::function<void()> take;
        bool fullScreen;
    };
    VideoWindow* video = window->Windows().Video();
    const Path paths[] = {
        {"FULL", [&] { window->Windows().EnterFullScreen(); }, true},
        {"leaving full screen", [&] { window->Windows().LeaveFullScreen(); }, false},
        {"ZOOM +", [&] { state.requests.shared.action = Action::kLarger; }, false},
        {"a double click", [&] { QTest::mouseDClick(video, Qt::LeftButton, {}, QPoint(10, 10)); },
         true},
        {"Alt+Enter", [&] { state.requests.keys.switchFullScreen = true; }, false},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        const int percent = state.video.zoomPercent;
        path.take();
        ASSERT_TRUE(WaitFor([&] {
            return state.windows.fullScreen == path.fullScreen && state.windows.resumeCountdown <= 1
                   && state.requests.shared.action == Action::kNone;
        }));
        if (path.name == std::string("ZOOM +")) {
            EXPECT_GT(state.video.zoomPercent, percent);
        }
        EXPECT_TRUE(state.transport.paused);
        EXPECT_EQ(port->device.send("status movie position", 64), at);
        int now = -1;
        EXPECT_TRUE(WaitFor([&] { return (now = shown()) == frame; })) << now << " for " << frame;
    }
}

// Two monitors joined (tests/two-screens.sh makes them; skipped on one): a
// file opened with the video window on the second monitor leaves it there,
// even partly off its edge, unless the picture had to be made smaller to
// fit that monitor; a window on no monitor comes onto the primary one.
TEST_F(X11PictureSizeTest, TheVideoWindowStaysOnTheSecondScreen)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto other = std::find_if(screens.begin(), screens.end(),
                                    [&](const QScreen* screen) { return screen != primary; });
    if (other == screens.end())
        GTEST_SKIP() << "one screen (tests/two-screens.sh makes two)";
    const QPoint second = (*other)->geometry().topLeft();
    ASSERT_EQ((*other)->geometry().size(), QSize(1280, 1024));
    struct Case {
        const char* what;
        const char* clip;
        QPoint at;
        QRect placed;
    } cases[] = {
        {"on the second screen",
         "clip.mpg",
         second + QPoint(220, 100),
         {second + QPoint(220, 100), QSize(320, 240)}},
        {"partly off the second screen's corner",
         "turned90.mp4",
         second + QPoint(1200, 800),
         {second + QPoint(1200, 800), QSize(180, 320)}},
        {"made smaller to fit the second screen",
         "anamorphic.ts",
         second + QPoint(400, 300),
         {second + QPoint(1280 - 960, 300), QSize(960, 540)}},
        {"on no screen", "clip.mpg", QPoint(6000, 3000), {QPoint(960, 784), QSize(320, 240)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start(TestMedia() + "/" + c.clip, 2));
        VideoWindow* video = window->Windows().Video();
        video->move(c.at);
        ASSERT_TRUE(WaitFor([&] { return video->LastPosition() == c.at; }));
        // The file opened again, as the next file would be.
        state.requests.shared.action = Action::kOpen;
        EXPECT_TRUE(WaitFor([&] {
            return state.requests.shared.action == Action::kNone && !state.tick.openPending
                   && video->geometry() == c.placed;
        })) << video->geometry().x()
            << "," << video->geometry().y() << " " << video->geometry().width() << "x"
            << video->geometry().height();
    }
}

} // namespace
