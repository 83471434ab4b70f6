// Full screen: where the picture goes in each size mode, which rows the
// scan-line mask covers, the picture's mouse, the tick's taking of its
// requests, and the switches in and out as the device sees them.
#include "app/main_window.h"
#include "platform/desktop_window.h"
#include "playback/full_screen_destination.h"
#include "playback/panel_values.h"
#include "playback/tick_requests.h"
#include "skin/full_screen_window.h"
#include "skin/scan_line_mask.h"
#include "skin/scan_line_rows.h"
#include "skin/video_window.h"
#include "support/bar_on_clip.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(FullScreenDestination, EachSizeModePlacesThePicture)
{
    struct Case {
        int mode, screenW, screenH, videoW, videoH, x, y, w, h;
    } cases[] = {
        {2, 1024, 768, 320, 240, 192, 144, 640, 480}, // two times fits
        {3, 1024, 768, 320, 240, 32, 24, 960, 720},   // three times fits
        {3, 800, 600, 320, 240, 80, 60, 640, 480},    // three does not: two
        {1, 1024, 768, 320, 240, 352, 264, 320, 240},
        {2, 640, 480, 320, 240, 0, 0, 640, 480},
        {2, 639, 480, 320, 240, 159, 120, 320, 240},
        {4, 800, 600, 352, 240, 0, 27, 799, 545}, // 800 / 352 in single precision
        {5, 800, 600, 352, 240, 0, 0, 800, 600},
        {7, 800, 600, 352, 240, 0, 0, 800, 600}, // above 5: the whole screen
        {-2, 800, 600, 352, 240, 0, 0, 800, 600},
        // Not even the native size fits: as large as fits instead of nothing.
        {1, 800, 600, 1920, 1080, 0, 75, 799, 449},
        {3, 800, 600, 1920, 1080, 0, 75, 799, 449},
        // No picture (sound only): nothing divides by its size.
        {4, 800, 600, 0, 0, 0, 0, 800, 600},
        {2, 800, 600, 0, 0, 400, 300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.videoW << "x" << c.videoH
                                        << " on " << c.screenW << "x" << c.screenH);
        PlayerState s;
        s.settings.fullScreenSizeMode = c.mode;
        s.video.screenWidth = c.screenW;
        s.video.screenHeight = c.screenH;
        s.video.videoWidth = c.videoW;
        s.video.videoHeight = c.videoH;
        SetFullScreenDestination(s);
        EXPECT_EQ(s.video.destX, c.x);
        EXPECT_EQ(s.video.destY, c.y);
        EXPECT_EQ(s.video.destWidth, c.w);
        EXPECT_EQ(s.video.destHeight, c.h);
    }
}

TEST(FullScreenDestination, ModeZeroKeepsTheDestinationAndHalvesTheNativeSize)
{
    PlayerState s;
    s.settings.fullScreenSizeMode = 0;
    s.video = {};
    s.video.videoWidth = 321;
    s.video.videoHeight = 240;
    s.video.destX = 7;
    s.video.destWidth = 99;
    SetFullScreenDestination(s);
    EXPECT_EQ(s.video.destX, 7);
    EXPECT_EQ(s.video.destWidth, 99);
    EXPECT_EQ(s.video.videoScaledWidth, 160);
    EXPECT_EQ(s.video.videoScaledHeight, 120);
}

std::set<int> Range(int from, int to)
{
    std::set<int> rows;
    for (int j = from; j <= to; ++j)
        rows.insert(j);
    return rows;
}

std::set<int> Rows(const ScanLineRows& r) { return {r.rows.begin(), r.rows.end()}; }

struct MaskRowsTest : ::testing::Test {
    PlayerState s;
    void SetUp() override
    {
        s.video.screenWidth = 1024;
        s.video.screenHeight = 768;
        s.video.maskEnabled = true;
        s.points.indexPointTimes.fill(-1); // no caption titles
    }
};

TEST_F(MaskRowsTest, Mode1MasksEveryEvenRowFromTheTop)
{
    s.settings.scanLineMode = 2;
    const ScanLineRows r = ScanLineMaskRows(s);
    EXPECT_EQ(r.rows.size(), 384u);
    for (int j : r.rows)
        EXPECT_EQ(j % 2, 0) << j;
    EXPECT_EQ(r.rows.front(), 0);
    EXPECT_FALSE(r.band);
}

TEST_F(MaskRowsTest, TopAndBottomMasksCoverTheirShareOfTheScreen)
{
    s.settings.lineMaskSize1 = 10;
    s.settings.lineMaskSize2 = 10;
    std::set<int> expected = Range(0, 69);
    const std::set<int> bottom = Range(699, 767);
    expected.insert(bottom.begin(), bottom.end());
    EXPECT_EQ(Rows(ScanLineMaskRows(s)), expected);

    s.video.maskEnabled = false; // the masks do not apply
    EXPECT_TRUE(ScanLineMaskRows(s).rows.empty());
    s.video.maskEnabled = true;
    s.settings.lineMaskSize1 = 40; // beyond 25 counts as 25
    s.settings.lineMaskSize2 = 0;
    EXPECT_EQ(Rows(ScanLineMaskRows(s)), Range(0, 174));
}

TEST_F(MaskRowsTest, TheCaptionBandTakesTheBottomRowsWhenTheFileHasCaptions)
{
    s.video.screenWidth = 800;
    s.video.screenHeight = 600;
    s.settings.captionOn = true;
    s.points.indexPointTimes[0] = 0; // caption titles loaded
    const ScanLineRows r = ScanLineMaskRows(s);
    EXPECT_TRUE(r.band);
    EXPECT_EQ(r.bandWidth, 800);
    EXPECT_EQ(r.bandHeight, 29);
    EXPECT_EQ(Rows(r), Range(572, 599));

    s.points.indexPointTimes[0] = -1;
    EXPECT_FALSE(ScanLineMaskRows(s).band);
    EXPECT_TRUE(ScanLineMaskRows(s).rows.empty());
}

// On a scaled screen the rows are counted in device rows: the scan lines
// stay single screen rows, and the masks and the band cover the device rows
// of their logical places.
TEST_F(MaskRowsTest, OnAScaledScreenTheRowsAreDeviceRows)
{
    s.video.screenWidth = 640; // 1280 x 1024 at 200 %
    s.video.screenHeight = 512;
    s.settings.scanLineMode = 2;
    const ScanLineRows same = ScanLineMaskDeviceRows(s, 1.0);
    EXPECT_EQ(same.rows, ScanLineMaskRows(s).rows);
    ScanLineRows r = ScanLineMaskDeviceRows(s, 2.0);
    EXPECT_EQ(r.rows.size(), 512u); // every second of 1024
    for (int j : r.rows)
        EXPECT_EQ(j % 2, 0) << j;

    s.settings.scanLineMode = 0;
    s.settings.lineMaskSize1 = 10; // 10 % of 1024 device rows
    s.settings.captionOn = true;
    s.points.indexPointTimes[0] = 0;
    r = ScanLineMaskDeviceRows(s, 2.0);
    EXPECT_TRUE(r.band);
    EXPECT_EQ(r.bandHeight, 512 / 24 + 4); // the band's window stays logical
    std::set<int> expected = Range(0, 99);
    // The band masks the logical rows after 512 - 25 = 487, which are the
    // device rows 976..1023.
    const std::set<int> band = Range(976, 1023);
    expected.insert(band.begin(), band.end());
    EXPECT_EQ(Rows(r), expected);

    // Auto takes the picture's scale in device rows: 100 % logical is 200 %
    // on the screen, every second picture row.
    s.settings.scanLineMode = 1;
    s.settings.lineMaskSize1 = 0;
    s.settings.captionOn = false;
    s.video.videoHeight = 240;
    s.video.destY = 136;
    s.video.destHeight = 240;
    r = ScanLineMaskDeviceRows(s, 2.0);
    EXPECT_EQ(r.rows.size(), 240u);
    EXPECT_EQ(r.rows.front(), 272);
    EXPECT_EQ(r.rows.back(), 272 + 478);
}

TEST_F(MaskRowsTest, AutoMasksPictureRowsByTheirScale)
{
    s.settings.scanLineMode = 1;
    s.video.videoHeight = 240;
    s.video.destY = 144;
    s.video.destHeight = 480; // 200 %: every second picture row, the first counted 1
    std::set<int> expected;
    for (int i = 1; i <= 480; i += 2)
        expected.insert(144 + i - 1);
    EXPECT_EQ(Rows(ScanLineMaskRows(s)), expected);

    s.video.destY = 24;
    s.video.destHeight = 720; // 300 %: rows 2 and 3 of every three (i mod 3 >= 1)
    expected.clear();
    for (int i = 1; i <= 720; ++i)
        if (i % 3 >= 1)
            expected.insert(24 + i - 1);
    EXPECT_EQ(Rows(ScanLineMaskRows(s)), expected);

    s.video.destY = 264;
    s.video.destHeight = 240; // 100 %: nothing
    EXPECT_TRUE(ScanLineMaskRows(s).rows.empty());
    s.video.videoHeight = 0; // sound only: nothing, and no division by 0
    s.video.destHeight = 768;
    EXPECT_TRUE(ScanLineMaskRows(s).rows.empty());
}

TEST_F(MaskRowsTest, TheFixedModesRepeatTheirPatternAndOutOfRangeModesAreClamped)
{
    struct Case {
        int mode;
        std::set<int> firstTen; // rows 0..9 masked
    } cases[] = {
        {0, {}},
        {3, {0, 1, 3, 4, 6, 7, 9}},
        {4, {0, 1, 4, 5, 8, 9}},
        {5, {0, 1, 2, 4, 5, 6, 8, 9}},
        {6, {0, 1, 2, 5, 6, 7}},
        {-4, {}},                 // below Off: Off
        {11, {0, 1, 2, 5, 6, 7}}, // above Mode5: Mode5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        s.settings.scanLineMode = c.mode;
        std::set<int> firstTen;
        for (int j : ScanLineMaskRows(s).rows)
            if (j < 10)
                firstTen.insert(j);
        EXPECT_EQ(firstTen, c.firstTen);
    }
}

TEST(PanelValues, StoredValuesOutOfRangeAreShownAndKeptClamped)
{
    struct Case {
        int scan, top, bottom, size;
        int scanBack, topBack, bottomBack, sizeBack;
        const char* scanText;
        const char* sizeText;
    } cases[] = {
        {2, 10, 5, 4, 2, 10, 5, 4, "Mode1", "FULL1"},
        {-1, -3, 30, 0, 0, 0, 25, 5, "Off", "FULL2"},
        {9, 25, 0, 7, 6, 25, 0, 5, "Mode5", "FULL2"},
        {1, 0, 0, 1, 1, 0, 0, 1, "Auto", "100%"},
    };
    for (const Case& c : cases) {
        PanelValues panel;
        Settings settings;
        settings.scanLineMode = c.scan;
        settings.lineMaskSize1 = c.top;
        settings.lineMaskSize2 = c.bottom;
        settings.fullScreenSizeMode = c.size;
        ShowPanelValues(panel, settings);
        EXPECT_EQ(settings.scanLineMode, c.scanBack);
        EXPECT_EQ(settings.lineMaskSize1, c.topBack);
        EXPECT_EQ(settings.lineMaskSize2, c.bottomBack);
        EXPECT_EQ(PanelSizeMode(panel), c.sizeBack);
        EXPECT_EQ(ScanModeText(settings.scanLineMode), c.scanText);
        EXPECT_EQ(SizeModeText(panel.sizeModeIndex), c.sizeText);
    }
    EXPECT_EQ(MaskSizeText(5), " 5%");
}

TEST(Caption, CentredAsHalfWidthCellsOrAtTheLeftWhenTooLong)
{
    EXPECT_EQ(CaptionCells("abc"), 3);
    EXPECT_EQ(CaptionCells("字幕 A"), 6);
    EXPECT_EQ(CaptionCells("ｶﾅ"), 2); // half-width katakana
    // A 29-row band on an 800-wide screen: cells of (29 - 4) / 2 pixels.
    EXPECT_EQ(CaptionX(10, 800, 29), (800 - 25 * 10 / 2) / 2);
    EXPECT_EQ(CaptionX(70, 800, 29), 0);
}

// The picture's mouse, on the mask: what each press leaves or tells.
struct PictureMouseTest : ::testing::Test {
    PlayerState s;
    std::vector<std::string> told; // what the clicks asked of the windows
    std::unique_ptr<FullScreenWindow> window;
    PictureMouse::Calls Calls()
    {
        PictureMouse::Calls calls;
        calls.togglePanel = [this] { told.emplace_back("toggle panel"); };
        calls.leaveFullScreen = [this] { told.emplace_back("leave full screen"); };
        return calls;
    }
    void SetUp() override
    {
        window = std::make_unique<FullScreenWindow>(s.requests.picture, s.requests.mask,
                                                    s.windows.clickPlays, Calls());
        s.video.screenWidth = 640;
        s.video.screenHeight = 480;
        s.settings.scanLineMode = 2;
        window->Cover(QRect(0, 0, 640, 480), 20, 50);
        BuildScanLineMask(s, *window);
        ASSERT_NE(window->Mask(), nullptr);
    }
    void Send(QWidget* to, QEvent::Type type, Qt::MouseButton button)
    {
        const QPointF at(10, 20); // a masked row
        QMouseEvent event(type, at, to->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, {});
        QCoreApplication::sendEvent(to, &event);
    }
    void Click(QWidget* to, Qt::MouseButton button)
    {
        Send(to, QEvent::MouseButtonPress, button);
        Send(to, QEvent::MouseButtonRelease, button);
    }
    void DoubleClick(QWidget* to)
    {
        Click(to, Qt::LeftButton);
        Send(to, QEvent::MouseButtonDblClick, Qt::LeftButton);
        Send(to, QEvent::MouseButtonRelease, Qt::LeftButton);
    }
};

TEST_F(PictureMouseTest, ClicksTogglePlayOrThePanelAndTheRightButtonLeaves)
{
    QWidget* mask = window->Mask();
    // Clicks do not play: a click shows or hides the panel.
    s.windows.clickPlays = false;
    Click(mask, Qt::LeftButton);
    EXPECT_EQ(told, std::vector<std::string>{"toggle panel"});
    EXPECT_FALSE(s.requests.mask.click);
    told.clear();
    DoubleClick(mask); // the second press of a double click does nothing more
    EXPECT_EQ(told, std::vector<std::string>{"toggle panel"});

    // Clicks play: a click asks the tick, a double click shows the panel.
    told.clear();
    s.windows.clickPlays = true;
    Click(mask, Qt::LeftButton);
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(s.requests.mask.click);
    s.requests.mask.click = false;
    DoubleClick(mask);
    EXPECT_EQ(told, std::vector<std::string>{"toggle panel"});
    EXPECT_TRUE(s.requests.mask.click);

    told.clear();
    Click(mask, Qt::MiddleButton);
    EXPECT_TRUE(s.requests.mask.middle);
    Click(mask, Qt::RightButton);
    EXPECT_EQ(told, std::vector<std::string>{"leave full screen"});

    // The full-screen window's own mouse is the same, into its own slots.
    told.clear();
    Click(window.get(), Qt::LeftButton);
    EXPECT_TRUE(s.requests.picture.click);
    Click(window.get(), Qt::RightButton);
    EXPECT_EQ(told, std::vector<std::string>{"leave full screen"});

    for (QWidget* target : {mask, static_cast<QWidget*>(window.get())}) {
        QWheelEvent towards(QPointF(10, 20), QPointF(10, 20), {}, QPoint(0, -120), Qt::NoButton, {},
                            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &towards);
    }
    EXPECT_EQ(s.requests.mask.scroll, -1);
    EXPECT_EQ(s.requests.picture.scroll, -1);
}

TEST(PictureRequests, TheTickTakesEachSlotOnceInItsOrder)
{
    PlayerState s;
    s.requests.picture.scroll = 1;
    s.requests.mask.scroll = -1;
    EXPECT_FALSE(TakePictureRequests(s));
    EXPECT_EQ(s.requests.shared.searchStep, -1); // the mask's wins
    EXPECT_EQ(s.requests.picture.scroll, 0);

    s.requests.shared.searchStep = 0;
    s.tick.stepHoldTicks = 1; // just after a search: dropped
    s.requests.picture.scroll = 1;
    TakePictureRequests(s);
    EXPECT_EQ(s.requests.shared.searchStep, 0);
    s.tick.stepHoldTicks = 0;

    // The full-screen window's click counts only while the panel is hidden.
    s.windows.panelShown = true;
    s.requests.picture.click = true;
    EXPECT_FALSE(TakePictureRequests(s));
    EXPECT_FALSE(s.requests.picture.click);
    s.requests.mask.click = true;
    EXPECT_TRUE(TakePictureRequests(s));
    EXPECT_TRUE(s.requests.shared.toggle);

    s.requests.shared.toggle = false;
    s.windows.panelShown = false;
    s.requests.mask.middle = true;
    EXPECT_TRUE(TakePictureRequests(s));
    EXPECT_TRUE(s.requests.shared.toggle);
    EXPECT_FALSE(s.requests.mask.middle);
}

// The switches as the device sees them, on a recording device.
struct FullScreenSwitchTest : BarOnClip {
    std::vector<std::string> Sent(const std::vector<std::string>& skip = {"status movie position"})
    {
        std::vector<std::string> sent;
        for (const auto& c : port.commands)
            if (std::find(skip.begin(), skip.end(), c) == skip.end())
                sent.push_back(c);
        port.commands.clear();
        return sent;
    }
    std::string PictureHandle(unsigned long long h)
    {
        return "window movie handle " + std::to_string(h);
    }
};

TEST_F(FullScreenSwitchTest, EnteringPausesLaysOutAndPlaysThenResumesTwoTicksLater)
{
    port.commands.clear();
    window->Windows().EnterFullScreen();
    ASSERT_NE(window->Windows().FullScreen(), nullptr);
    const std::string put = "put movie destination at 0 20 " + std::to_string(screen.width()) + " "
                            + std::to_string(screen.height());
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"window movie handle default",
                                        PictureHandle(window->Windows().FullScreen()->Handle()),
                                        put, "pause movie", "play movie"}));
    EXPECT_TRUE(state.windows.fullScreen);
    EXPECT_FALSE(state.tick.loadBusy);
    EXPECT_EQ(state.windows.resumeCountdown, 4);
    EXPECT_TRUE(window->Windows().FullScreen()->isVisible());
    EXPECT_EQ(window->Windows().FullScreen()->geometry(), QRect(QPoint(0, 0), screen));
    EXPECT_EQ(window->Windows().FullScreen()->Area()->geometry(),
              QRect(0, -20, screen.width() + 50, screen.height() + 20));

    window->Tick().OnTimer();
    EXPECT_EQ(state.windows.resumeCountdown, 3);
    EXPECT_TRUE(Sent().empty());
    window->Tick().OnTimer();
    EXPECT_EQ(state.windows.resumeCountdown, 2);
    EXPECT_EQ(Sent(), std::vector<std::string>{"play movie"});
    window->Tick().OnTimer();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FullScreenSwitchTest, LeavingPutsThePictureBackInTheVideoWindowAtItsSize)
{
    const QRect before = window->Windows().Video()->geometry();
    window->Windows().EnterFullScreen();
    state.transport.paused = true;
    // Paused where the device stands (1200), which the kept position need
    // not be: a pause by the space bar keeps none.
    state.transport.position = 1234;
    port.commands.clear();
    window->Windows().LeaveFullScreen();
    const std::string video = PictureHandle(window->Windows().Video()->Handle());
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "window movie handle default", video, "pause movie",
                          "where movie destination", "window movie handle default", video,
                          "put movie destination at 0 0 320 240", "seek movie to 1200"}));
    EXPECT_FALSE(state.windows.fullScreen);
    EXPECT_EQ(window->Windows().FullScreen(), nullptr);
    EXPECT_EQ(window->Windows().Video()->geometry(), before);
    // Paused, entering again redraws the still frame where it stands.
    port.commands.clear();
    window->Windows().EnterFullScreen();
    EXPECT_EQ(Sent().back(), "seek movie to 1200");
}

TEST_F(FullScreenSwitchTest, ThePanelToggleKeepsItsValuesAndTheMaskGoesWhileItShows)
{
    state.settings.scanLineMode = 9; // stored out of range
    state.settings.lineMaskSize1 = 30;
    window->Windows().EnterFullScreen();
    ASSERT_NE(window->Windows().FullScreen()->Mask(), nullptr);
    window->Windows().TogglePanel();
    EXPECT_TRUE(state.windows.panelShown);
    EXPECT_EQ(window->Windows().FullScreen()->Mask(), nullptr);
    EXPECT_FALSE(state.windows.clickPlays);
    window->Windows().TogglePanel();
    EXPECT_FALSE(state.windows.panelShown);
    EXPECT_NE(window->Windows().FullScreen()->Mask(), nullptr);
    // Pulled into the panel's range, and the masks now apply.
    EXPECT_EQ(state.settings.scanLineMode, 6);
    EXPECT_EQ(state.settings.lineMaskSize1, 25);
    EXPECT_TRUE(state.video.maskEnabled);
    window->Windows().LeaveFullScreen();
    EXPECT_FALSE(state.windows.fullScreen);
}

TEST_F(FullScreenSwitchTest, TheScreenSaverIsHeldOffEvery141Ticks)
{
    state.settings.fullScreenNoPowerSave = true;
    window->Windows().EnterFullScreen();
    state.tick.keepAwakeCounter = 0;
    for (int tick = 0; tick < 140; ++tick)
        window->Tick().OnTimer();
    EXPECT_EQ(state.tick.keepAwakeCounter, 140);
    window->Tick().OnTimer();
    EXPECT_EQ(state.tick.keepAwakeCounter, 0);
}

} // namespace
