// The video window on a real X server, where its moves come back from the
// server: a move near the screen edge is reported as snapped, and the next
// layout puts the window on the edge.
#include "platform/desktop_window.h"
#include "playback/media_device.h"
#include "skin/layout_windows.h"
#include "skin/video_window.h"
#include "support/recording_port.h"
#include "support/wait_for.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(X11VideoWindow, AMoveNearTheEdgeSnapsAtTheNextLayout)
{
    PlayerState state;
    RecordingPort port;
    port.replies["where movie destination"] = "0 0 320 240";
    state.video.videoWidth = 320;
    state.video.videoHeight = 240;
    MediaDevice device(state, port);
    VideoWindow video;
    DesktopWindow desktop;
    QWidget bar(nullptr, Qt::Window | Qt::FramelessWindowHint);
    LayoutVideo(state, device, video, desktop, bar);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&video));
    EXPECT_EQ(video.frameGeometry().size(), QSize(320, 240)); // no frame around it

    video.move(12, 300);
    ASSERT_TRUE(WaitFor([&] { return video.TakeSnapped(); }));
    EXPECT_EQ(video.LastPosition().x(), 0);
    EXPECT_EQ(video.LastPosition().y(), 300);
    // What the main tick does when it sees the report.
    LayoutVideo(state, device, video, desktop, bar);
    EXPECT_TRUE(WaitFor([&] { return video.pos() == QPoint(0, 300); })) << video.pos().x();
    EXPECT_EQ(state.settings.videoWindowX, 0);
    EXPECT_EQ(state.settings.videoWindowY, 300);
    EXPECT_FALSE(video.TakeSnapped()); // the move to the edge itself is no snap

    video.move(200, 100);
    EXPECT_TRUE(WaitFor(
        [&] { return video.LastPosition().x() == 200 && video.LastPosition().y() == 100; }));
    EXPECT_FALSE(video.TakeSnapped());
}

} // namespace
