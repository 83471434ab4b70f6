// The full-screen control panel on a real X server with the real device,
// worked with the X server's own mouse and keys: shown by a click on the
// picture, its position bar dragged, the top mask made larger and the
// scan lines switched on, hidden again by a click, and the mask's rows then
// black on the screen. The screen is 1280 x 1024 (scripts/test's Xvfb).
#include "app/main_window.h"
#include "platform/key_state.h"
#include "platform/mpv_device.h"
#include "platform/wave_out.h"
#include "skin/control_panel.h"
#include "skin/full_screen_window.h"
#include "support/test_media.h"
#include "support/wait_for.h"
#include "support/x11_bar.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

QImage Screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// Black (masked) or white (the picture) for each row of a column of the screen.
std::string Column(const QImage& shot, int x, int rows)
{
    std::string column;
    for (int y = 0; y < rows; ++y) {
        const int g = qGray(shot.pixel(x, y));
        column += g < 48 ? '#' : g > 208 ? '.' : '?';
    }
    return column;
}

// The middle of a scroll bar's thumb, on the screen.
QPoint ThumbCentre(QScrollBar* bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    const QRect thumb =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    return bar->mapToGlobal(thumb.center());
}

struct X11ControlPanelTest : X11Bar {
    QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));

    void SetUp() override
    {
        X11Bar::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (xdotool.isEmpty())
            GTEST_SKIP() << "no xdotool to click with";
        keys.Install();
    }
    void X(const QStringList& arguments) { QProcess::execute(xdotool, arguments); }
    void Click(QPoint at)
    {
        X({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    std::vector<std::string> Seeks() const
    {
        std::vector<std::string> seeks;
        for (const auto& c : port->commands)
            if (c.rfind("seek movie to ", 0) == 0 || c.rfind("play movie from ", 0) == 0)
                seeks.push_back(c);
        return seeks;
    }
};

TEST_F(X11ControlPanelTest, ShowDragSetTheMaskAndHide)
{
    window = std::make_unique<MainWindow>(
        state, *port, keys, waveOut,
        std::vector<std::string>{"quenby", TestMedia() + "/white.mpg"});
    window->InitDialog();
    ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 400; }));
    state.requests.shared.toggle = true;
    ASSERT_TRUE(WaitFor([&] { return state.transport.paused; }));
    state.settings.fullScreenSizeMode = 5; // the whole screen
    state.settings.scanLineMode = 0;
    state.settings.lineMaskSize1 = 0;
    state.settings.lineMaskSize2 = 0;
    window->Windows().EnterFullScreen();
    ControlPanel* panel = window->Windows().Panel();
    ASSERT_NE(panel, nullptr);
    std::string shown;
    ASSERT_TRUE(WaitFor([&] { return Column(Screen(), 640, 900) == std::string(900, '.'); }))
        << "the picture shows white, unmasked";

    Click({640, 300}); // on the picture: the panel shows
    ASSERT_TRUE(WaitFor([&] { return panel->isVisible() && state.windows.panelShown; }));
    EXPECT_TRUE(WaitFor([&] { return panel->geometry() == QRect(0, 1024 - 72, 1280, 72); }));
    EXPECT_TRUE(WaitFor([&] { return qGray(Screen().pixel(640, 1024 - 5)) < 48; }))
        << "the panel is over the picture, black";

    // Drag the thumb of the position bar to the right, paused: seeks.
    QScrollBar* bar = panel->PositionBar();
    const QPoint from = ThumbCentre(bar);
    port->commands.clear();
    X({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"});
    for (int dx = 100; dx <= 400; dx += 100) {
        X({"mousemove", QString::number(from.x() + dx), QString::number(from.y())});
        QTest::qWait(80);
    }
    X({"mouseup", "1"});
    EXPECT_TRUE(WaitFor([&] { return !state.windows.panel.positionMoved && bar->value() > 200; }));
    QTest::qWait(100);
    const std::vector<std::string> seeks = Seeks();
    ASSERT_FALSE(seeks.empty());
    for (const auto& s : seeks)
        EXPECT_EQ(s.rfind("seek movie to ", 0), 0u) << s << ": paused, the panel only seeks";
    const std::string last = "seek movie to " + std::to_string(state.windows.panel.seekTarget);
    EXPECT_EQ(seeks.back(), last);
    EXPECT_TRUE(state.transport.paused);

    // The bar has the keyboard now: Right moves it on by one, and the
    // player's own use of Right (a search step while paused) does not run.
    const int before = bar->value();
    ASSERT_TRUE(WaitFor([&] { return panel->HoldsKeys(); }));
    X({"key", "Right"});
    EXPECT_TRUE(WaitFor([&] { return bar->value() == before + 1; })) << bar->value();
    QTest::qWait(200);
    EXPECT_EQ(state.transport.searchLevel, 0);
    // Space stays the player's: it plays, and pauses again (held longer than
    // a tick, shorter than the hold after which a held Space acts again).
    // From the start, as the desktop's media controls would seek: the clip
    // is a second long, and a loaded machine must not reach its end between
    // the two presses.
    state.requests.remote.seekTargetMs = 0;
    ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs == 0; }));
    const auto space = [&] {
        QProcess press;
        press.start(xdotool, {"keydown", "space", "sleep", "0.08", "keyup", "space"});
        WaitFor([&] { return press.state() == QProcess::NotRunning; });
        QTest::qWait(200); // past the hold after a Space
    };
    space();
    EXPECT_TRUE(WaitFor([&] { return !state.transport.paused; }));
    space();
    EXPECT_TRUE(WaitFor([&] { return state.transport.paused; }));
    EXPECT_TRUE(panel->HoldsKeys());

    // Three steps of the top mask and two of the mode, by their buttons.
    const auto centre = [&](const char* name) {
        auto* b = panel->findChild<QToolButton*>(QString::fromLatin1(name));
        return b->mapToGlobal(b->rect().center());
    };
    for (int i = 0; i < 3; ++i)
        Click(centre("maskTopUp"));
    for (int i = 0; i < 2; ++i)
        Click(centre("scanModeUp"));
    auto* top = panel->findChild<QLineEdit*>(QStringLiteral("maskTop"));
    auto* mode = panel->findChild<QLineEdit*>(QStringLiteral("scanMode"));
    EXPECT_TRUE(WaitFor([&] { return top->text() == " 3%" && mode->text() == "Mode1"; }))
        << top->text().toStdString() << " " << mode->text().toStdString();
    // Not applied while the panel shows: the picture stays unmasked.
    EXPECT_EQ(Column(Screen(), 640, 900), std::string(900, '.'));

    Click({640, 300}); // on the picture again: hidden, the mask made with the new values
    ASSERT_TRUE(WaitFor([&] { return !state.windows.panelShown && !panel->isVisible(); }));
    EXPECT_EQ(state.settings.lineMaskSize1, 3);
    EXPECT_EQ(state.settings.scanLineMode, 2);
    std::string expected;
    for (int j = 0; j < 1024; ++j)
        expected += j < 30 || j % 2 == 0 ? '#' : '.'; // 3 x 1024 / 100 rows, then Mode1
    EXPECT_TRUE(WaitFor([&] { return (shown = Column(Screen(), 640, 1024)) == expected; }))
        << shown.substr(0, 80);

    window->Windows().LeaveFullScreen();
    EXPECT_EQ(window->Windows().Panel(), nullptr);
}

} // namespace
