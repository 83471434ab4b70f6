/*
 * Tests the polled key state and the volume wrapper. KeyState keeps, per key, whether it is down
 * and a latch that a press sets and the next Query of that key clears, so a tap between two polls
 * still shows. It is fed by Press and Release, or, after Install, by Qt key events mapped through
 * FromQtKey. WaveOut keeps a 32-bit volume word and hands the sink a percentage taken from the
 * word's low 16 bits.
 */
#include "platform/key_state.h"
#include "platform/wave_out.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(KeyState, AQueryReportsDownAndThePressSinceTheLastQueryOfThatKey)
{
    KeyState keys;
    keys.Press('N');
    KeyReport first = keys.Query('N');
    EXPECT_TRUE(first.down);
    EXPECT_TRUE(first.pressedSinceLastQuery);
    KeyReport second = keys.Query('N');
    EXPECT_TRUE(second.down);
    EXPECT_FALSE(second.pressedSinceLastQuery); // the latch was cleared

    keys.Press('M');
    keys.Release('M');
    KeyReport tapped = keys.Query('M');
    EXPECT_FALSE(tapped.down);
    EXPECT_TRUE(tapped.pressedSinceLastQuery); // a tap between two polls is not lost
    // Querying M left N's latch alone; N's latch was already cleared by N's own second query.
    EXPECT_FALSE(keys.Query('N').pressedSinceLastQuery);

    // Out of range keys are neither stored nor reported.
    keys.Press(0);
    keys.Press(4096);
    EXPECT_FALSE(keys.Query(4096).down);
}

TEST(KeyState, QtKeysMapToThePolledKeys)
{
    struct Case {
        int qtKey, vk;
    } cases[] = {
        {Qt::Key_Return, key::kEnter},
        {Qt::Key_Enter, key::kEnter},
        {Qt::Key_Alt, key::kAlt},
        {Qt::Key_N, 'N'},
        {Qt::Key_Space, key::kSpace},
        {Qt::Key_Down, key::kDown},
        {Qt::Key_Comma, key::kComma},
        {Qt::Key_Greater, key::kPeriod},
        {Qt::Key_Slash, key::kSlash},
        {Qt::Key_BracketLeft, key::kOpenBracket},
        {Qt::Key_BracketRight, key::kCloseBracket},
        {Qt::Key_Backslash, key::kUnderscore},
        {Qt::Key_F5, 0},
    };
    // Shifted and unshifted forms give one key (Greater gives period), and Return and Enter both
    // give kEnter. A key with no mapping, such as F5, gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(KeyState::FromQtKey(c.qtKey), c.vk) << c.qtKey;
}

TEST(KeyState, TheFilterRecordsKeyEventsOfAnyWindow)
{
    KeyState keys;
    // Install lets the object see key events sent to any widget, so the plain QWidget below needs
    // no link to it.
    keys.Install();
    QWidget widget;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    EXPECT_TRUE(keys.Query('X').down);

    // An auto-repeat release does not let go of the key, and its press is
    // no new keystroke.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&widget, &repeat);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&widget, &repeatPress);
    const KeyReport held = keys.Query('X');
    EXPECT_TRUE(held.down);
    EXPECT_FALSE(held.pressedSinceLastQuery);

    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
    EXPECT_FALSE(keys.Query('X').down);
}

TEST(WaveOut, ReadsBackWhatWasWrittenAndDrivesTheOutputByTheLeftWord)
{
    WaveOut waveOut;
    // Before any write, the word reads as all ones, with both channels full.
    EXPECT_EQ(waveOut.GetVolume(), 0xFFFFFFFFu);
    std::vector<double> applied;
    // Setting the sink applies the current word at once, so three writes yield four values.
    waveOut.SetSink([&](double percent) { applied.push_back(percent); });
    waveOut.SetVolume(0x0000FFFFu);
    waveOut.SetVolume(0xFFFF0000u);
    waveOut.SetVolume(58u * 1129u | (58u * 1129u) << 16);
    EXPECT_EQ(waveOut.GetVolume(), 58u * 1129u | (58u * 1129u) << 16);
    ASSERT_EQ(applied.size(), 4u);
    EXPECT_DOUBLE_EQ(applied[0], 100.0); // applied at once when connected
    EXPECT_DOUBLE_EQ(applied[1], 100.0);
    // Only the low word counts: 0x0000FFFF gives 100, 0xFFFF0000 gives 0, and the last write gives
    // 58 * 1129 over 65535 as a percentage.
    EXPECT_DOUBLE_EQ(applied[2], 0.0);
    EXPECT_NEAR(applied[3], 58 * 1129 * 100.0 / 65535, 1e-9);
}
} // namespace
