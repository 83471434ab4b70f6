/*
 * Tests for the main bar window and helpers around it: edge snapping, dialog colours, the tick
 * divider, and MainWindow built over the state, port, key state and wave output that the
 * PlayerHome fixture supplies. Tests watch the window's effects through that shared state and port
 * rather than through its widgets. InitDialog reads or writes QB01.CFG in the temporary home and
 * places the window, so tests that need settings or a visible window call it first. Modal tests
 * queue single-shot timers before exec so their code runs inside the dialog's own event loop and
 * can end it.
 */
#include "app/application.h"
#include "app/bar_step.h"
#include "app/main_window.h"
#include "platform/edge_snap.h"
#include "platform/key_state.h"
#include "platform/wave_out.h"
#include "skin/full_screen_window.h"
#include "skin/video_window.h"
#include "support/list_entries.h"
#include "support/player_home.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// The cases show the snap distance: 16 snaps but 17 does not above the edge, while -17 snaps but
// -18 does not below it; a point already on the edge reports false because nothing moved.
TEST(EdgeSnap, CoordinatesNearTheLeftOrTopEdgeSnapToIt)
{
    struct Case {
        int x, y, expectedX, expectedY;
        bool snapped;
    } cases[] = {
        {16, 200, 0, 200, true},     {-17, 200, 0, 200, true},    {17, 200, 17, 200, false},
        {-18, 200, -18, 200, false}, {300, 5, 300, 0, true},      {3, -4, 0, 0, true},
        {0, 0, 0, 0, false},         {500, 400, 500, 400, false},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        // SnapToEdge changes x and y in place and returns whether either of them changed.
        EXPECT_EQ(SnapToEdge(x, y), c.snapped) << c.x << "," << c.y;
        EXPECT_EQ(x, c.expectedX);
        EXPECT_EQ(y, c.expectedY);
    }
}

TEST(ApplicationLook, EveryDialogIsBlackWithWhiteText)
{
    // Called before the dialog is constructed, and the dialog built afterwards carries the
    // colours.
    Application::ApplyDialogColours();
    QDialog dialog;
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(dialog.palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(dialog.palette().color(QPalette::ButtonText), QColor(255, 255, 255));
}

struct MainWindowTest : PlayerHome {
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        PlayerHome::SetUp();
        // The window gets the fixture's own objects, so the tests below check its effects on
        // state, port and keys directly.
        window = std::make_unique<MainWindow>(state, port, keys, waveOut,
                                              std::vector<std::string>{"quenby"});
    }
    void TearDown() override
    {
        // The window is destroyed before PlayerHome tears down the objects it was given;
        // DestructionClosesTheDevice relies on that destruction writing to port.
        window.reset();
        PlayerHome::TearDown();
    }
};

TEST_F(MainWindowTest, IsABorderless406By92BarWithTheTickRunning)
{
    EXPECT_EQ(window->size(), QSize(406, 92));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->acceptDrops());
    // The timer is already running straight after construction, before InitDialog.
    ASSERT_TRUE(window->Tick().Timer()->isActive());
    EXPECT_EQ(window->Tick().Timer()->interval(), 30);
    EXPECT_EQ(window->Tick().Timer()->timerType(), Qt::PreciseTimer);
}

TEST_F(MainWindowTest, FirstStartWritesTheSettingsAndPlacesTheBarAtTheOrigin)
{
    window->InitDialog();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(HomeFile("QB01.CFG"))));
    // The folder path is the home path with a trailing slash.
    EXPECT_EQ(window->ProgramFolderPath(), home.path().toStdString() + "/");
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, StoredPositionIsRestored)
{
    // The settings file holds CRLF-terminated key=value lines.
    std::ofstream(HomeFile("QB01.CFG")) << "x=200\r\ny=150\r\n";
    window->InitDialog();
    EXPECT_EQ(state.settings.windowX, 200);
    EXPECT_EQ(state.settings.windowY, 150);
    EXPECT_EQ(window->pos(), QPoint(200, 150));
}

TEST_F(MainWindowTest, MovingNearTheEdgeSnapsAndRecordsThePosition)
{
    window->InitDialog();
    window->move(10, 300);
    // Processing events delivers the move, so the window's handler can snap and store it; 10 lies
    // within the snap distance, so x becomes 0 while 300 is left alone.
    QCoreApplication::processEvents();
    EXPECT_EQ(state.settings.windowX, 0);
    EXPECT_EQ(state.settings.windowY, 300);
    EXPECT_EQ(window->pos(), QPoint(0, 300));

    // Both coordinates are far from the edges, so they are stored unchanged.
    window->move(120, 140);
    QCoreApplication::processEvents();
    EXPECT_EQ(state.settings.windowX, 120);
    EXPECT_EQ(state.settings.windowY, 140);
}

TEST_F(MainWindowTest, EnterAndEscapeDoNothing)
{
    window->InitDialog();
    // The keys are sent from inside exec's loop; a plain QDialog would close on Return, Enter or
    // Escape.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QTest::keyClick(window.get(), Qt::Key_Enter);
        // Still running: end it the way the program does.
        QTimer::singleShot(50, [&] {
            EXPECT_TRUE(window->isVisible());
            window->done(QDialog::Accepted);
        });
    });
    // Accepted shows that done() ended the dialog; an Escape that closed it would have given
    // Rejected.
    EXPECT_EQ(window->exec(), QDialog::Accepted);
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheDialogWithTheTickStillRunningUntilThen)
{
    window->InitDialog();
    int ticks = 0;
    QObject::connect(window->Tick().Timer(), &QTimer::timeout, [&] { ++ticks; });
    QTimer::singleShot(200, [&] { window->close(); });
    window->exec();
    EXPECT_FALSE(window->isVisible());
    EXPECT_GE(ticks, 1); // the modal loop delivered the tick
}

TEST_F(MainWindowTest, ScrollStepsOnTheFocusTargetBecomeRequests)
{
    // Sub actions request +1 and Add actions request -1, and the bar's value is set back to 1 each
    // time so it never reaches either end.
    QScrollBar* bar = window->FocusTarget();
    struct Case {
        QAbstractSlider::SliderAction action;
        int request;
    } cases[] = {
        {QAbstractSlider::SliderSingleStepSub, 1}, {QAbstractSlider::SliderPageStepSub, 1},
        {QAbstractSlider::SliderToMinimum, 1},     {QAbstractSlider::SliderSingleStepAdd, -1},
        {QAbstractSlider::SliderPageStepAdd, -1},  {QAbstractSlider::SliderToMaximum, -1},
    };
    for (const Case& c : cases) {
        // Cleared before each case so the check sees only this action's request.
        state.requests.bar.scrollStep = 0;
        bar->triggerAction(c.action);
        EXPECT_EQ(state.requests.bar.scrollStep, c.request) << c.action;
        EXPECT_EQ(bar->value(), 1); // never runs out of travel
    }
    state.requests.bar.scrollStep = 1;
    // A plain move is not a step, so the earlier request of 1 stays.
    bar->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(state.requests.bar.scrollStep, 1);
}

TEST_F(MainWindowTest, ActivationTracking)
{
    window->InitDialog();
    state.requests.bar.scrollStep = 1;
    // The key press is still pending when activation arrives; activation reads it and throws it
    // away.
    keys.Press(key::kDown);
    window->OnActivateApp(true);
    EXPECT_EQ(state.windows.appActive, 1);
    EXPECT_EQ(state.requests.bar.scrollStep, 0);
    EXPECT_FALSE(keys.Query(key::kDown).pressedSinceLastQuery); // read and thrown away

    window->OnActivateApp(false);
    EXPECT_EQ(state.windows.appActive, 0);

    // A minimized window ignores activation.
    window->showMinimized();
    window->OnActivateApp(true);
    EXPECT_EQ(state.windows.appActive, 0);

    window->showNormal();
    state.tick.loadBusy = true;
    window->OnActivateApp(true);
    EXPECT_EQ(state.windows.appActive, 0); // left alone while a file loads

    state.tick.loadBusy = false;
    // With this minimize state, activation also asks the bar to lay itself out again.
    state.windows.minimizeState = Minimize::kKeepPicture;
    window->OnActivateApp(true);
    EXPECT_EQ(state.windows.appActive, 1);
    EXPECT_EQ(state.requests.bar.relayout, 1);
}

TEST_F(MainWindowTest, EditorClosedKeepsTheCurrentEntryInsideTheList)
{
    state.windows.playListEditorOpen = true;
    // With 3 entries, index 7 is pulled back to 2, the last entry; with an empty list it becomes
    // 0.
    FillList(state, 3);
    state.list.currentIndex = 7;
    window->Windows().CloseEditor();
    EXPECT_EQ(state.windows.playListEditorOpen, 0);
    EXPECT_EQ(state.list.currentIndex, 2);

    FillList(state, 0);
    state.list.currentIndex = 1;
    window->Windows().CloseEditor();
    EXPECT_EQ(state.list.currentIndex, 0);
}

TEST_F(MainWindowTest, TickCountsPhasesUpToTheDivider)
{
    // With the divider at 5, the phase runs 1 to 4 and wraps to 0 on the fifth tick.
    state.settings.badgeGone = true; // nothing moves on the bar: the slow divider
    window->InitDialog();
    std::vector<int> phases;
    for (int i = 0; i < 6; ++i) {
        window->Tick().OnTimer();
        phases.push_back(state.tick.tickPhase);
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

// A double click on the picture goes full screen as FULL does: with nothing
// open there is nothing to show, and it stays windowed.
TEST_F(MainWindowTest, ADoubleClickOnThePictureWithNothingOpenStaysWindowed)
{
    state.settings.playAtStart = false;
    // Stopping the timer means only the hand-driven OnTimer calls advance the window.
    window->Tick().Timer()->stop();
    window->InitDialog();
    window->Tick().OnTimer(); // start-up: the video window, nothing open
    ASSERT_NE(window->Windows().Video(), nullptr);
    QTest::mouseDClick(window->Windows().Video(), Qt::LeftButton);
    for (int i = 0; i < 10; ++i)
        window->Tick().OnTimer();
    EXPECT_FALSE(state.windows.fullScreen);
    EXPECT_EQ(window->Windows().FullScreen(), nullptr);
    // The tick has already taken the double click, so nothing is left to take.
    EXPECT_FALSE(window->Windows().Video()->TakeDoubleClick()) << "taken by the tick";
}

TEST(TickDivider, EveryTimerTickWhileAnythingMovesQuickly)
{
    const struct {
        int searchLevel, paused, timeDisplayMode, fullScreen, indexPadShown, knobMode, badgeGone;
        int divider;
    } cases[] = {
        {0, 0, 2, 0, 0, 0, 1, 5}, {3, 0, 2, 0, 0, 0, 1, 0},  {0, 1, 2, 0, 0, 0, 1, 0},
        {0, 0, 0, 0, 0, 0, 1, 0}, {-2, 0, 2, 1, 0, 0, 1, 5}, {0, 0, 2, 0, 1, 0, 1, 0},
        {0, 0, 2, 0, 0, 2, 1, 0}, {0, 0, 2, 0, 0, 0, 0, 0},  {0, 1, 2, 1, 0, 1, 1, 0},
    };
    // The first case alone gives 5; changing any one of search level, pause, time mode, index pad,
    // knob mode or badge from it gives 0, while a negative search level with full screen still
    // gives 5.
    for (const auto& c : cases) {
        // Each case starts from a fresh PlayerState, so earlier cases leave nothing behind.
        PlayerState s;
        s.transport.searchLevel = c.searchLevel;
        s.transport.paused = c.paused;
        s.settings.timeDisplayMode = c.timeDisplayMode;
        s.windows.fullScreen = c.fullScreen;
        s.settings.indexPadShown = c.indexPadShown;
        s.bar.knobMode = static_cast<KnobMode>(c.knobMode);
        s.settings.badgeGone = c.badgeGone;
        UpdateTickDivider(s);
        EXPECT_EQ(s.tick.tickDivider, c.divider) << c.searchLevel << c.paused << c.timeDisplayMode
                                                 << c.fullScreen << c.indexPadShown << c.knobMode;
    }
}

TEST_F(MainWindowTest, DestructionClosesTheDevice)
{
    // Destroying the window must send "close movie" as the port's last command.
    window.reset();
    ASSERT_FALSE(port.commands.empty());
    EXPECT_EQ(port.commands.back(), "close movie");
}
} // namespace
