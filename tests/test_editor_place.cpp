// The play list editor's first place: beside the bar, never over it, inside
// the screen.
#include "app/editor_place.h"

#include <gtest/gtest.h>

namespace {

// A default Settings counts as never placed, but changing only editorY, or setting the pair to 0
// and 10, does not, so both stored coordinates are judged together.
TEST(EditorPlace, OnlyTheStoredDefaultCountsAsNeverPlaced)
{
    Settings settings;
    EXPECT_TRUE(EditorNeverPlaced(settings));
    settings.editorY = 11;
    EXPECT_FALSE(EditorNeverPlaced(settings));
    settings.editorX = 0;
    settings.editorY = 10;
    EXPECT_FALSE(EditorNeverPlaced(settings));
}

TEST(EditorPlace, BelowElseRightElseAboveElseLeftInsideTheScreen)
{
    const QSize editor(212, 356);
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect bar;
        QRect screen;
        QPoint place;
    };
    // In the "left, on a low screen" case, below needs 292 + 356 = 648 > 500 rows, right needs 800
    // + 212 > 800, and above needs 200 - 356 < 0. So the editor goes left at 394 - 212 = 182, with
    // its y clamped to 500 - 356 = 144.
    const Case cases[] = {
        {"below, first start", QRect(0, 0, 406, 92), screen, QPoint(0, 92)},
        {"below, shifted to stay on the screen", QRect(1100, 100, 180, 92), screen,
         QPoint(1280 - 212, 192)},
        {"right, at the bottom of the screen", QRect(0, 932, 406, 92), screen,
         QPoint(406, 1024 - 356)},
        {"above, in the bottom right corner", QRect(874, 932, 406, 92), screen,
         QPoint(874, 932 - 356)},
        {"left, on a low screen", QRect(394, 200, 406, 92), QRect(0, 0, 800, 500),
         QPoint(182, 144)},
        {"a second screen to the right", QRect(1300, 20, 406, 92), QRect(1280, 0, 1920, 1080),
         QPoint(1300, 112)},
        {"a screen too small: inside it, below the bar as far as it goes", QRect(0, 0, 406, 92),
         QRect(0, 0, 400, 300), QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        const QPoint place = EditorFirstPlace(c.bar, editor, c.screen);
        EXPECT_EQ(place, c.place) << c.what << ": " << place.x() << ", " << place.y();
        // The 400 by 300 screen cannot hold the 212 by 356 editor beside the bar, so only its
        // exact place is checked there.
        if (c.screen.width() >= 800) {
            EXPECT_FALSE(QRect(place, editor).intersects(c.bar)) << c.what;
            EXPECT_TRUE(c.screen.contains(QRect(place, editor))) << c.what;
        }
    }
}

} // namespace
