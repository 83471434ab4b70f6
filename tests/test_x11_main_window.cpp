// The control bar on a real X server, where moves arrive from the server.
#include "app/main_window.h"
#include "platform/key_state.h"
#include "platform/wave_out.h"
#include "support/recording_port.h"
#include "support/wait_for.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(X11MainWindow, ShowsAt406By92AndSnapsToTheScreenEdge)
{
    QTemporaryDir home;
    // Points the player's home at a temporary folder, so settings are written there.
    setenv("QUENBY_HOME", home.path().toLocal8Bit().constData(), 1);
    PlayerState state;
    RecordingPort port;
    KeyState keys;
    WaveOut waveOut;
    MainWindow window(state, port, keys, waveOut, {"quenby"});
    window.InitDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.frameGeometry().size(), QSize(406, 92)); // no frame around it

    // Twelve pixels from the left edge is close enough to snap to it, and the snapped position is
    // what the settings keep.
    window.move(12, 300);
    EXPECT_TRUE(WaitFor([&] { return window.pos() == QPoint(0, 300); })) << window.pos().x();
    EXPECT_EQ(state.settings.windowX, 0);
    EXPECT_EQ(state.settings.windowY, 300);

    // A position off the top left corner is brought back to (0, 0).
    window.move(-10, -5);
    EXPECT_TRUE(WaitFor([&] { return window.pos() == QPoint(0, 0); }));

    // Far from every edge, the position is kept as it is and stored.
    window.move(200, 100);
    EXPECT_TRUE(
        WaitFor([&] { return state.settings.windowX == 200 && state.settings.windowY == 100; }));
    // Unset, so later tests do not share this home.
    unsetenv("QUENBY_HOME");
}
} // namespace
