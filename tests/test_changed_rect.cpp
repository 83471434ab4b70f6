/*
 * Tests that ChangedRect returns the smallest rectangle holding every pixel that differs between
 * two frames, and the whole current frame when the previous one cannot be compared with it.
 */
#include "skin/changed_rect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
QImage Frame(QImage::Format format = QImage::Format_RGB32)
{
    // 407 by 93 makes the far-corner case reach (406, 92), and the fill differs from the white the
    // cases write.
    QImage frame(407, 93, format);
    frame.fill(QColor(10, 20, 30));
    return frame;
}

TEST(ChangedRect, BoundsEveryChangedPixelAndNothingMore)
{
    struct Case {
        const char* what;
        std::vector<QPoint> changed;
        QRect expected;
    };
    const Case cases[] = {
        {"nothing", {}, QRect()},
        {"one pixel", {{5, 7}}, QRect(5, 7, 1, 1)},
        {"the corners of a marquee", {{57, 22}, {200, 33}}, QRect(QPoint(57, 22), QPoint(200, 33))},
        {"a later row further left", {{300, 1}, {2, 90}}, QRect(QPoint(2, 1), QPoint(300, 90))},
        {"the frame's far corners", {{0, 0}, {406, 92}}, QRect(0, 0, 407, 93)},
    };
    const QImage before = Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage now = before.copy();
        for (const QPoint& p : c.changed)
            now.setPixel(p, qRgb(255, 255, 255));
        EXPECT_EQ(ChangedRect(now, before), c.expected);
    }
}

TEST(ChangedRect, AFrameUnlikeTheLastIsNewEverywhere)
{
    const QImage now = Frame();
    EXPECT_EQ(ChangedRect(now, QImage()), now.rect());
    EXPECT_EQ(ChangedRect(now, Frame(QImage::Format_RGB888)), now.rect());
    // Only one column narrower and of the same format: a size mismatch alone makes the whole frame
    // count as new.
    EXPECT_EQ(ChangedRect(now, QImage(406, 93, QImage::Format_RGB32)), now.rect());
    EXPECT_TRUE(ChangedRect(QImage(), now).isEmpty());
}
} // namespace
