// The windowed presentation: the picture size for each size step, the window
// that receives the picture, the control bar's place in the z-order, and the
// video window's own moves and clicks.
#include "app/settings.h"
#include "platform/desktop_window.h"
#include "platform/mpv_device.h"
#include "platform/picture_window.h"
#include "playback/media_device.h"
#include "playback/video_layout.h"
#include "skin/layout_windows.h"
#include "skin/video_window.h"
#include "support/media_frames.h"
#include "support/recording_port.h"
#include "support/test_media.h"

#include <QMouseEvent>
#include <QMoveEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Commands = std::vector<std::string>;

// Counts the times a widget is hidden.
struct HideCounter : QObject {
    explicit HideCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Hide;
        return false;
    }
    int count = 0;
};

struct VideoLayoutTest : ::testing::Test {
    PlayerState state;
    RecordingPort port;
    MediaDevice device{state, port};
    VideoWindow video;
    DesktopWindow desktop;
    QWidget bar{nullptr, Qt::Window | Qt::FramelessWindowHint};
    QSize screen = DesktopWindow::ScreenSize();

    void SetUp() override
    {
        // A 320 x 240 clip as the open leaves it.
        port.replies["where movie destination"] = "0 0 320 240";
        state.video.videoWidth = 320;
        state.video.videoHeight = 240;
        state.settings.windowX = 100;
        state.settings.windowY = 50;
        video.Place(30, 140, 0, 0);
    }

    Commands Layout()
    {
        port.commands.clear();
        LayoutVideo(state, device, video, desktop, bar);
        return port.commands;
    }
    std::string Handle(unsigned long long h) { return "window movie handle " + std::to_string(h); }
};

TEST_F(VideoLayoutTest, EachSizeStepSizesThePictureAndChoosesItsWindow)
{
    const int sw = screen.width(), sh = screen.height();
    struct Case {
        int step, storedStep, width, height, percent;
    } cases[] = {
        {-1, -1, 0, 0, 0},     {0, 0, 160, 120, 50},  {1, 1, 240, 180, 75},  {2, 2, 320, 240, 100},
        {3, 3, 480, 360, 150}, {4, 4, 640, 480, 200}, {5, 5, 960, 720, 300}, {6, 6, sw, sh - 2, 0},
        {-3, -1, 0, 0, 0},     {9, 9, sw, sh - 2, 0}, {2, 2, 320, 240, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        state.settings.videoSizeIndex = c.step;
        state.points.indexDisplayDirty = 0;
        const Commands sent = Layout();
        EXPECT_EQ(state.points.indexDisplayDirty, 3);
        EXPECT_EQ(state.settings.videoSizeIndex, c.storedStep);
        EXPECT_EQ(state.video.videoScaledWidth, c.width);
        EXPECT_EQ(state.video.videoScaledHeight, c.height);
        EXPECT_EQ(state.video.zoomPercent, c.percent);
        EXPECT_EQ(state.video.screenWidth, sw);
        EXPECT_EQ(state.video.screenHeight, sh);
        EXPECT_EQ(video.LastPosition(), QPoint(30, 140));
        const std::string put = "put movie destination at 0 0 " + std::to_string(c.width) + " "
                                + std::to_string(c.height);
        if (c.step <= 5) {
            EXPECT_EQ(sent, (Commands{"where movie destination", "window movie handle default",
                                      Handle(video.Handle()), put}));
            EXPECT_EQ(state.video.zoomPercentTimer, 6);
            EXPECT_EQ(video.isVisible(), c.width > 0);
            if (c.width > 0) {
                EXPECT_EQ(video.geometry(), QRect(30, 140, c.width, c.height));
            }
            EXPECT_FALSE(desktop.isVisible());
        } else {
            EXPECT_EQ(sent, (Commands{"where movie destination",
                                      "window movie handle default state minimized",
                                      Handle(desktop.Handle()), put}));
            EXPECT_EQ(state.video.zoomPercentTimer, 0);
            EXPECT_FALSE(video.isVisible());
            EXPECT_TRUE(desktop.isVisible());
            EXPECT_EQ(desktop.geometry(), QRect(QPoint(0, 0), screen));
        }
    }
}

// A picture larger than the screen's free area opens at the largest step
// that fits it, down to 50 %; the desktop step and no picture stay.
TEST(FitToScreen, TheLargestStepThatFitsAndAPlaceOnTheScreen)
{
    const struct {
        const char* what;
        int wanted, width, height, areaWidth, areaHeight, step;
    } steps[] = {
        {"720p at 100 % on 1280 x 776", 2, 1280, 720, 1280, 776, 2},
        {"1080p at 100 % on 1920 x 1040", 2, 1920, 1080, 1920, 1040, 1},
        {"854 x 480 at 200 % on 1280 x 776", 4, 854, 480, 1280, 776, 2},
        {"854 x 480 at 300 % on 1920 x 1040", 5, 854, 480, 1920, 1040, 4},
        {"4K at 150 % on 1280 x 776: the smallest step", 3, 3840, 2160, 1280, 776, 0},
        {"exactly the area", 3, 800, 400, 1200, 600, 3},
        {"a row too tall", 3, 800, 401, 1200, 600, 2},
        {"the desktop step stays", 6, 3840, 2160, 1280, 776, 6},
        {"no picture stays", -1, 3840, 2160, 1280, 776, -1},
    };
    for (const auto& c : steps)
        EXPECT_EQ(FittingSizeIndex(c.wanted, c.width, c.height, c.areaWidth, c.areaHeight), c.step)
            << c.what;

    const QRect area(0, 24, 1280, 776); // a panel of 24 rows at the top
    const struct {
        const char* what;
        QPoint at;
        QSize size;
        QPoint placed;
    } places[] = {
        {"on the screen: stays", {30, 140}, {640, 360}, {30, 140}},
        {"off the bottom: up", {30, 140}, {1280, 720}, {0, 80}},
        {"off the right: left", {900, 100}, {640, 360}, {640, 100}},
        {"above the panel: down", {30, 0}, {640, 360}, {30, 24}},
        {"left of the screen: right", {-50, 100}, {640, 360}, {0, 100}},
        {"larger than the area: its top left on it", {200, 300}, {1400, 900}, {0, 24}},
    };
    for (const auto& c : places)
        EXPECT_EQ(PlaceWithin(c.at, c.size, area), c.placed) << c.what;
}

// At an open the window stays where the user put it, on whichever screen,
// unless its step had to be lowered to fit that screen or it is on none.
TEST(FitToScreen, TheWindowIsMovedOnlyWhenLoweredOrOnNoScreen)
{
    // A primary screen with a panel of 24 rows at the top, and a second one
    // to its right.
    const std::vector<ScreenArea> two = {{{0, 0, 1280, 1024}, {0, 24, 1280, 1000}},
                                         {{1280, 0, 1920, 1080}, {1280, 0, 1920, 1080}}};
    const std::vector<ScreenArea> one(two.begin(), two.begin() + 1);
    const struct {
        const char* what;
        const std::vector<ScreenArea>& screens;
        int wanted;
        QSize native;
        QPoint at;
        int step;
        QPoint placed;
    } cases[] = {
        {"on the second screen: stays", two, 2, {320, 240}, {1500, 100}, 2, {1500, 100}},
        {"fits the second screen, not the primary", two, 2, {1920, 1080}, {1280, 0}, 2, {1280, 0}},
        {"lowered on the second screen: within it",
         two,
         2,
         {1920, 1200},
         {2000, 300},
         1,
         {1760, 180}},
        {"mostly on the second screen", two, 2, {640, 480}, {1000, 100}, 2, {1000, 100}},
        {"half off the primary's edge: stays", one, 2, {640, 480}, {1000, 700}, 2, {1000, 700}},
        {"lowered on the primary: within its free area",
         one,
         2,
         {1920, 1080},
         {600, 600},
         0,
         {320, 484}},
        {"on no screen: onto the primary", two, 2, {320, 240}, {5000, 5000}, 2, {960, 784}},
        {"left of every screen: onto the primary", two, 2, {320, 240}, {-400, 10}, 2, {0, 24}},
        {"the desktop step stays", two, 6, {320, 240}, {5000, 5000}, 6, {5000, 5000}},
        {"no picture stays", two, -1, {320, 240}, {5000, 5000}, -1, {5000, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OpenPlace place = PlaceAtOpen(c.wanted, c.native, c.at, c.screens);
        EXPECT_EQ(place.sizeIndex, c.step);
        EXPECT_EQ(place.at, c.placed);
    }
}

// At an open the step is fitted once; the layouts after it keep that step,
// the settings keep the user's, and ZOOM's next step is the user's again.
TEST_F(VideoLayoutTest, AnOpenFitsThePictureAndTheUsersStepIsKept)
{
    const QRect area = DesktopWindow::AvailableRect();
    // Twice the free area's width, at the user's 100 %.
    const int w = area.width() * 2, h = area.height() / 2;
    port.replies["where movie destination"] = "0 0 " + std::to_string(w) + " " + std::to_string(h);
    state.video.videoWidth = w;
    state.video.videoHeight = h;
    state.settings.videoSizeIndex = 2;
    state.video.fitPending = true;
    Layout();
    EXPECT_EQ(state.settings.videoSizeIndex, 0); // 50 %: as wide as the area
    EXPECT_TRUE(state.video.sizeFitted);
    EXPECT_FALSE(state.video.fitPending);
    EXPECT_EQ(video.geometry(), QRect(area.left(), 140, w / 2, h / 2));
    // Kept at quit: the user's 100 %, not the 50 % of this file.
    PlayerState users = state;
    users.video.sizeFitted = false;
    users.settings.videoSizeIndex = 2;
    EXPECT_EQ(SettingsText(state, ""), SettingsText(users, ""));
    users.settings.videoSizeIndex = 0;
    EXPECT_NE(SettingsText(state, ""), SettingsText(users, ""));

    // Laid out again (a restore, a snap): the fitted step stays.
    Layout();
    EXPECT_EQ(state.settings.videoSizeIndex, 0);

    // The next file fits at the user's step: the step is the user's again.
    state.video.videoWidth = 320;
    state.video.videoHeight = 240;
    port.replies["where movie destination"] = "0 0 320 240";
    state.video.fitPending = true;
    Layout();
    EXPECT_EQ(state.settings.videoSizeIndex, 2);
    EXPECT_FALSE(state.video.sizeFitted);
}

TEST_F(VideoLayoutTest, WithoutAPictureOrWhileMinimisedTheVideoWindowIsHidden)
{
    state.settings.videoSizeIndex = 6;
    Layout();
    ASSERT_TRUE(desktop.isVisible());

    struct Case {
        const char* reply;
        int minimizeState;
    } cases[] = {{nullptr, 0}, {"0 0 320 240", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimizeState);
        if (c.reply)
            port.replies["where movie destination"] = c.reply;
        else
            port.replies.erase("where movie destination");
        state.windows.minimizeState = static_cast<Minimize>(c.minimizeState);
        state.settings.videoSizeIndex = 2;
        state.video.zoomPercent = 100;
        state.video.zoomPercentTimer = 4;
        EXPECT_EQ(Layout(), Commands{"where movie destination"});
        EXPECT_EQ(state.video.zoomPercent, 0);
        EXPECT_EQ(state.video.zoomPercentTimer, 4);
        EXPECT_FALSE(video.isVisible());
        EXPECT_FALSE(desktop.isVisible());
        EXPECT_EQ(video.pos(), QPoint(30, 140));
    }
}

TEST_F(VideoLayoutTest, AZeroSizedStepDoesNotLoseThePicture)
{
    // After step -1 the device reports a 0 x 0 destination; the picture is
    // still there and the next step shows it at its size.
    port.replies["where movie destination"] = "0 0 0 0";
    state.settings.videoSizeIndex = 1;
    Layout();
    EXPECT_TRUE(video.isVisible());
    EXPECT_EQ(video.size(), QSize(240, 180));
    EXPECT_EQ(state.video.zoomPercent, 75);
}

TEST_F(VideoLayoutTest, ACropIsSentAgainWithTheNewDestination)
{
    state.video.zoomX = 0.5;
    for (int step : {2, 6}) {
        state.settings.videoSizeIndex = step;
        const Commands sent = Layout();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), "put movie source at 80 0 160 240") << step;
    }
    state.video.zoomX = 1.0;
    EXPECT_EQ(Layout().back().rfind("put movie destination", 0), 0u);
}

TEST_F(VideoLayoutTest, TheBarIsPlacedAboveThePictureAndInOrOutOfTheTopMostBand)
{
    state.windows.appActive = true;
    Layout();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.geometry(), QRect(100, 50, 406, 92));

    struct Case {
        int alwaysOnTop, minimizeState;
        bool before, after;
    } cases[] = {
        {1, 0, false, true},                      // kept on top
        {0, 2, true, false},                      // restored: back out of the band
        {1, 2, false, true},  {0, 0, true, true}, // left alone
        {1, 1, false, false},                     // minimised: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alwaysOnTop * 10 + c.minimizeState);
        bar.setWindowFlag(Qt::WindowStaysOnTopHint, c.before);
        bar.show();
        state.settings.alwaysOnTop = c.alwaysOnTop;
        state.windows.minimizeState = static_cast<Minimize>(c.minimizeState);
        HideCounter hides(bar);
        Layout();
        EXPECT_EQ(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.after);
        EXPECT_EQ(bar.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), c.after);
        // The window system is told; the bar never goes away (and flickers)
        // to change band.
        EXPECT_EQ(hides.count, 0);
    }
}

TEST(VideoWindow, AMoveNearTheLeftOrTopEdgeIsStoredSnappedAndReportedOnce)
{
    VideoWindow video;
    struct Case {
        QPoint to, stored;
        int snapped;
    } cases[] = {
        {{12, 300}, {0, 300}, 1},
        {{-17, 5}, {0, 0}, 1},
        {{200, 17}, {200, 17}, 0},
        {{0, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.x());
        QMoveEvent move(c.to, QPoint(400, 400));
        QCoreApplication::sendEvent(&video, &move);
        EXPECT_EQ(video.LastPosition().x(), c.stored.x());
        EXPECT_EQ(video.LastPosition().y(), c.stored.y());
        EXPECT_EQ(video.TakeSnapped(), c.snapped);
        EXPECT_FALSE(video.TakeSnapped());
    }
}

TEST(VideoWindow, TheRightButtonIsReportedOnlyWhileDraggingIsLocked)
{
    VideoWindow video;
    video.Place(50, 50, 160, 120);
    for (int lock : {0, 1}) {
        video.SetDragLock(lock);
        QTest::mousePress(&video, Qt::RightButton, {}, QPoint(10, 10));
        EXPECT_EQ(video.TakeRightClick(), lock);
        EXPECT_FALSE(video.TakeRightClick());
    }
    QTest::mousePress(&video, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(video.TakeRightClick());
}

// Where no window manager takes the move over (as here), the window follows
// the pointer itself from the press to the release, unless dragging is locked.
TEST(VideoWindow, ALeftDragMovesTheWindowUnlessDraggingIsLocked)
{
    VideoWindow video;
    video.Place(100, 100, 160, 120);
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(global - video.pos()), QPointF(global),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&video, &event);
    };
    for (int lock : {0, 1}) {
        SCOPED_TRACE(lock);
        video.SetDragLock(lock);
        const QPoint start = video.pos();
        send(QEvent::MouseButtonPress, start + QPoint(10, 10), Qt::LeftButton);
        send(QEvent::MouseMove, start + QPoint(110, 60), Qt::LeftButton);
        const QPoint expected = lock ? start : start + QPoint(100, 50);
        EXPECT_EQ(video.pos(), expected);
        send(QEvent::MouseButtonRelease, start + QPoint(110, 60), Qt::NoButton);
        send(QEvent::MouseMove, start + QPoint(300, 300), Qt::NoButton);
        EXPECT_EQ(video.pos(), expected); // the release ended it
    }
}

// The real device, where "where movie destination" answers with the
// destination last put: the steps must not compound, and the largest step
// draws on the desktop window.
TEST(VideoLayoutOnClip, ThePictureFollowsTheStepsIntoTheVideoAndDesktopWindows)
{
    ASSERT_FALSE(TestMedia().empty());
    {
        PlayerState state;
        MpvDevice port;
        MediaDevice device(state, port);
        VideoWindow video;
        DesktopWindow desktop;
        QWidget bar;
        device.OpenFile(TestMedia() + "/clip.mpg");
        device.AttachWindow(video.Handle());
        device.WhereDestination(state.video.videoX, state.video.videoY, state.video.videoWidth,
                                state.video.videoHeight);
        ASSERT_EQ(state.video.videoWidth, 320);
        device.SeekTo(1200); // frame 30

        auto frameIn = [](PictureWindow* window, QSize size) {
            // The bottom eighth of the picture holds the frame number.
            const int strip = size.height() / 8;
            const QRect bottom(0, size.height() - strip, size.width(), strip);
            return FrameNumberIn(window->Picture(), bottom);
        };
        for (int step : {0, 3, 0}) {
            state.settings.videoSizeIndex = step;
            LayoutVideo(state, device, video, desktop, bar);
            const QSize size(state.video.videoScaledWidth, state.video.videoScaledHeight);
            EXPECT_EQ(size, step == 0 ? QSize(160, 120) : QSize(480, 360));
            EXPECT_EQ(video.size(), size);
            EXPECT_TRUE(WaitFor([&] { return frameIn(video.Picture(), size) == 30; })) << step;
        }

        state.settings.videoSizeIndex = 6;
        LayoutVideo(state, device, video, desktop, bar);
        const QSize size(state.video.screenWidth, state.video.screenHeight - 2);
        EXPECT_TRUE(desktop.isVisible());
        EXPECT_FALSE(video.isVisible());
        EXPECT_TRUE(WaitFor([&] { return frameIn(desktop.Picture(), size) == 30; }));
        device.CloseMovie();
    }
}

} // namespace
