// The operation settings dialog, opened by releasing CONFIG on the bar and
// worked through its own widgets.
#include "app/application.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/settings_dialog.h"
#include "app/settings_table.h"
#include "skin/background_files.h"
#include "support/bitmap_file.h"
#include "support/player_home.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Evaluates to (35, 27) in window coordinates; ReleaseConfig presses and releases at this same
// point, so both halves of the click land on CONFIG.
const QPoint kConfigAt(12 + 6 + 17, 21 + 6); // inside CONFIG on the bar

// Every entry of the settings file as the file would hold it.
std::vector<std::string> Entries(const PlayerState& s)
{
    std::vector<std::string> v;
    // Text settings are read through their pointer to member and all others through NumberIn as
    // decimal text. Comparing two such vectors compares every setting at once, so a test sees any
    // change it did not expect, not just the one it checks.
    for (const Setting& e : kSettings)
        v.push_back(e.kind == SettingKind::Text ? s.settings.*e.text
                                                : std::to_string(NumberIn(s, e)));
    return v;
}

// EXPECT rather than ASSERT, because ASSERT cannot return from a function that returns a value. A
// missing control or one of another type fails the test with its id and yields null.
template <class W>
W* Get(const SettingsDialog& d, int id)
{
    W* w = qobject_cast<W*>(d.Control(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// A click on a check box's or radio's box, where a user aims.
void ClickBox(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The edit is emptied before typing, so the new text replaces the old value instead of joining it:
// an edit holding 13 that is given -3003 reads -3003, not 13-3003.
void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Real mouse clicks on the dialog's own buttons, so whatever OK checks before it closes, such as
// refusing a speed that is no integer, runs as it does for a user.
void Ok(SettingsDialog& d)
{
    QTest::mouseClick(Get<QPushButton>(d, SettingsDialog::kOk), Qt::LeftButton);
}
void Cancel(SettingsDialog& d)
{
    QTest::mouseClick(Get<QPushButton>(d, SettingsDialog::kCancel), Qt::LeftButton);
}

// An entry not in the list fails the test and returns from this helper only, leaving the combo's
// choice as it was.
void Choose(SettingsDialog& d, const QString& entry)
{
    auto* combo = Get<QComboBox>(d, SettingsDialog::kBackgroundCombo);
    const int index = combo->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    combo->setCurrentIndex(index);
}

// Texts in list order, so a comparison checks both which entries there are and their order.
QStringList Items(const SettingsDialog& d)
{
    QStringList items;
    auto* combo = Get<QComboBox>(d, SettingsDialog::kBackgroundCombo);
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Every test works on the state, port, keys and wave output set up by PlayerHome, and the main
// window is built on them.
struct SettingsDialogTest : PlayerHome {
    // Held by pointer so TearDown can destroy the window before PlayerHome tears down what it was
    // built on.
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        PlayerHome::SetUp();
        // Set before the window exists, so the widgets created afterwards, the dialog's among
        // them, take this font.
        QApplication::setFont(Application::DialogFont());
        window = std::make_unique<MainWindow>(state, port, keys, waveOut,
                                              std::vector<std::string>{"quenby"});
        window->InitDialog();
        window->Tick().OnTimer(); // the start-up: the skin sheets are there
    }
    void TearDown() override
    {
        // The window goes first; PlayerHome's state, keys and output outlive it.
        window.reset();
        PlayerHome::TearDown();
    }

    // Creates the bg folder under the player home when needed; the dialog's background list is
    // drawn from this folder.
    void WriteBackground(const std::string& name, const std::vector<char>& bytes)
    {
        QDir().mkpath(home.path() + "/bg");
        WriteBytes(HomeFile("bg/") + name, bytes);
    }

    // Releases CONFIG on the bar; act runs on the dialog once it is shown and
    // closes it (what it leaves open is cancelled). False when no dialog
    // showed.
    bool ReleaseConfig(const std::function<void(SettingsDialog&)>& act)
    {
        // Set only inside the lambda, which runs while the dialog is open; it stays false when the
        // release opens nothing.
        bool shown = false;
        // Queued before the press, so it runs from the event loop that serves the open dialog.
        // Once the release has returned the dialog is gone (checked below), so act could not reach
        // it from there.
        QTimer::singleShot(0, window.get(), [&] {
            SettingsDialog* d = window->OpenSettings();
            if (!d)
                return;
            // Read before act runs, because act closes the dialog.
            shown = d->isVisible();
            act(*d);
            // Whatever act leaves open is rejected here; otherwise the release would not return.
            if (d->isVisible())
                d->reject();
        });
        QTest::mousePress(window.get(), Qt::LeftButton, {}, kConfigAt);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, kConfigAt);
        // Flushes what is still queued, so nothing posted during this step runs in the next one.
        QCoreApplication::sendPostedEvents();
        // After the release returns, the window must no longer hold a dialog, whichever way it was
        // closed.
        EXPECT_EQ(window->OpenSettings(), nullptr);
        return shown;
    }
};

TEST_F(SettingsDialogTest, EachControlShowsItsSettingAndOkStoresOnlyThat)
{
    // Neighbouring options differ, so a control wired to the wrong setting
    // shows it.
    auto base = [](Settings& s) {
        s.fullScreenClickPlay = true;
        s.fullScreenHideCursor = false;
        s.fullScreenNoPowerSave = true;
        s.alwaysOnTop = false;
        s.keepVideoSize = true;
        s.indexBesideMedia = false;
        s.playAtStart = true;
        s.subtitlesShown = false;
        s.deinterlace = true;
        s.slowSearchButton = 1;
        // Signs alternate and every value differs, so an edit showing the wrong speed, or a sign
        // that is lost, is seen.
        const int speeds[8] = {11, -12, 13, -14, 15, -16, 17, -18};
        std::copy(std::begin(speeds), std::end(speeds), s.searchSpeeds.begin());
    };
    using S = Settings;
    // Each row tests one control by id. A set flag means a check box, a set mode means a radio,
    // and when both are null the row is the speed edit with index speed.
    struct Row {
        int id;
        bool S::*flag = nullptr; // a check box: clicked, the option flips
        int S::*mode = nullptr;  // a radio: the mode is set away from its index, then clicked
        int modeIndex = 0;
        int speed = -1; // an edit: a new speed typed
    } rows[] = {
        {1101, &S::fullScreenClickPlay},
        {1102, &S::fullScreenHideCursor},
        {1025, &S::fullScreenNoPowerSave},
        {1103, &S::alwaysOnTop},
        {1104, &S::keepVideoSize},
        {1009, &S::indexBesideMedia},
        {1105, &S::playAtStart},
        {SettingsDialog::kSubtitlesShown, &S::subtitlesShown},
        {SettingsDialog::kDeinterlace, &S::deinterlace},
        {SettingsDialog::kResume, &S::resumeOn},
        {SettingsDialog::kNightMode, &S::nightMode},
        {1032, nullptr, &S::wheelModePaused, 0},
        {1033, nullptr, &S::wheelModePaused, 1},
        {1034, nullptr, &S::wheelModePlaying, 0},
        {1035, nullptr, &S::wheelModePlaying, 1},
        {1084, nullptr, nullptr, 0, 0},
        {1077, nullptr, nullptr, 0, 1},
        {1078, nullptr, nullptr, 0, 2},
        {1079, nullptr, nullptr, 0, 3},
        {1080, nullptr, nullptr, 0, 4},
        {1081, nullptr, nullptr, 0, 5},
        {1082, nullptr, nullptr, 0, 6},
        {1083, nullptr, nullptr, 0, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        base(state.settings);
        // The mode under test starts at the other index (1 - modeIndex), so its radio starts
        // unchecked and a click changes the setting. For row 1033, with index 1, wheelModePaused
        // starts at 0. Outside their own rows the modes are 0 while paused and 1 while playing.
        state.settings.wheelModePaused = row.mode == &S::wheelModePaused ? 1 - row.modeIndex : 0;
        state.settings.wheelModePlaying = row.mode == &S::wheelModePlaying ? 1 - row.modeIndex : 1;
        // The expectation is the whole state with exactly one setting changed.
        PlayerState expected = state;
        if (row.flag)
            expected.settings.*row.flag = !(state.settings.*row.flag);
        else if (row.mode)
            expected.settings.*row.mode = row.modeIndex;
        else
            expected.settings.searchSpeeds[row.speed] = -3000 - row.speed;

        const bool shown = ReleaseConfig([&](SettingsDialog& d) {
            if (row.flag) {
                auto* check = Get<QCheckBox>(d, row.id);
                // The box must show the stored value before the click flips it.
                EXPECT_EQ(check->isChecked(), state.settings.*row.flag);
                ClickBox(check);
            } else if (row.mode) {
                auto* radio = Get<QRadioButton>(d, row.id);
                // Unchecked because of the starting mode chosen above.
                EXPECT_FALSE(radio->isChecked());
                ClickBox(radio);
            } else {
                auto* edit = Get<QLineEdit>(d, row.id);
                EXPECT_EQ(edit->text().toInt(), state.settings.searchSpeeds[row.speed]);
                Type(edit, QString::number(-3000 - row.speed));
            }
            Ok(d);
        });
        ASSERT_TRUE(shown);
        // Comparing every entry shows that OK stored the one change and left every other setting
        // as it was.
        EXPECT_EQ(Entries(state), Entries(expected));
        // Nothing here touches the background, so OK must not ask for it to be reloaded.
        EXPECT_FALSE(state.requests.shared.reloadBackground);
    }
}

TEST_F(SettingsDialogTest, CancelAfterEditingEverythingChangesNothing)
{
    // A real bitmap in bg, so the background list has an entry for Choose to pick.
    WriteBackground("green.bmp", Bitmap(640, 400, 24, 0, 200, 0));
    const std::vector<std::string> before = Entries(state);
    const bool shown = ReleaseConfig([&](SettingsDialog& d) {
        // Covers every check box of the dialog; each click flips its option.
        for (int id : {1101, 1102, 1025, 1103, 1104, 1009, 1105,
                       int(SettingsDialog::kSubtitlesShown), int(SettingsDialog::kDeinterlace),
                       int(SettingsDialog::kResume), int(SettingsDialog::kNightMode)})
            ClickBox(Get<QCheckBox>(d, id));
        Get<QComboBox>(d, SettingsDialog::kReplayGainCombo)->setCurrentIndex(2);
        // The last device in the list, so the choice differs from the one the dialog opens with.
        Get<QComboBox>(d, SettingsDialog::kAudioDeviceCombo)
            ->setCurrentIndex(Get<QComboBox>(d, SettingsDialog::kAudioDeviceCombo)->count() - 1);
        for (int id : {1033, 1035})
            ClickBox(Get<QRadioButton>(d, id));
        for (int id : SettingsDialog::kSpeedIds)
            Type(Get<QLineEdit>(d, id), QStringLiteral("5"));
        Choose(d, QStringLiteral("green.bmp"));
        Cancel(d);
    });
    ASSERT_TRUE(shown);
    // Cancel throws away every edit above: all entries read as before, and no reload is requested.
    EXPECT_EQ(Entries(state), before);
    EXPECT_FALSE(state.requests.shared.reloadBackground);
}

// The sound's devices as the engine lists them, the system's default first;
// a device kept that has gone stays listed and chosen, so OK keeps it.
TEST_F(SettingsDialogTest, TheSoundsDeviceAndReplayGain)
{
    // The first output has an empty id, standing for the system default; the dialog shows its own
    // caption for it, not the engine's name.
    const std::vector<AudioOutput> outputs = {
        {"", "Autoselect device"}, {"pulse/a", "Speakers"}, {"pulse/b", "Headphones"}};
    // One opening of the dialog per case: the stored device and gain, the devices listed, which
    // one shows at first, which one is then picked (-1 leaves it), and the device id OK stores.
    struct Case {
        std::string kept;
        int replayGain;
        QStringList listed;
        int shown;  // the device chosen when it opens
        int choose; // then chosen, -1: none
        std::string stored;
    } cases[] = {
        {"", 0, {"システムの既定", "Speakers", "Headphones"}, 0, 2, "pulse/b"},
        {"pulse/a", 1, {"システムの既定", "Speakers", "Headphones"}, 1, -1, "pulse/a"},
        {"pulse/gone",
         2,
         {"システムの既定", "Speakers", "Headphones", "pulse/gone (見つかりません)"},
         3,
         -1,
         "pulse/gone"},
        {"pulse/gone",
         0,
         {"システムの既定", "Speakers", "Headphones", "pulse/gone (見つかりません)"},
         3,
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        state.settings.audioDevice = c.kept;
        state.settings.replayGain = c.replayGain;
        // Built directly with the given outputs, not through the bar, so the device list is known.
        SettingsDialog d(SettingsMembers::Of(state.settings), window->ProgramFolderPath(), nullptr,
                         outputs);
        auto* devices = Get<QComboBox>(d, SettingsDialog::kAudioDeviceCombo);
        auto* gain = Get<QComboBox>(d, SettingsDialog::kReplayGainCombo);
        QStringList listed;
        for (int i = 0; i < devices->count(); ++i)
            listed << devices->itemText(i);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(devices->currentIndex(), c.shown);
        EXPECT_EQ(gain->currentIndex(), c.replayGain);
        EXPECT_EQ(gain->count(), 3);
        if (c.choose >= 0)
            devices->setCurrentIndex(c.choose);
        // Moves the gain by one and wraps, e.g. 2 becomes 0, so every case sees a change stored.
        gain->setCurrentIndex((c.replayGain + 1) % 3);
        // accept() skips the OK button; Members then holds what the dialog took.
        d.accept();
        // A kept device that has gone is stored unchanged unless another is picked; picking index
        // 0 stores the empty id.
        EXPECT_EQ(d.Members().audioDevice, c.stored);
        EXPECT_EQ(d.Members().replayGain, (c.replayGain + 1) % 3);
    }
}

TEST_F(SettingsDialogTest, ResetWritesTheEightDefaultsIntoTheEditsOnly)
{
    const int speeds[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::copy(std::begin(speeds), std::end(speeds), state.settings.searchSpeeds.begin());
    state.settings.alwaysOnTop = false;
    const std::vector<std::string> before = Entries(state);

    // Then Cancel: nothing changed.
    ReleaseConfig([&](SettingsDialog& d) {
        // The box is clicked before the reset; the check at the end shows that the reset leaves it
        // alone.
        ClickBox(Get<QCheckBox>(d, SettingsDialog::kPlayAtStart));
        QTest::mouseClick(Get<QPushButton>(d, SettingsDialog::kResetSpeeds), Qt::LeftButton);
        // What the edits show after the reset, compared as text.
        const char* defaults[8] = {"2000", "-2000", "34", "-33", "34", "-33", "2000", "-2000"};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Get<QLineEdit>(d, SettingsDialog::kSpeedIds[i])->text(), defaults[i]);
        EXPECT_FALSE(Get<QCheckBox>(d, SettingsDialog::kPlayAtStart)->isChecked());
        Cancel(d);
    });
    EXPECT_EQ(Entries(state), before);

    // Then OK: the defaults and nothing else.
    PlayerState expected = state;
    // The expectation is the stored speeds replaced by kDefaultSearchSpeeds, with every other
    // setting as before.
    std::copy(std::begin(kDefaultSearchSpeeds), std::end(kDefaultSearchSpeeds),
              expected.settings.searchSpeeds.begin());
    ReleaseConfig([&](SettingsDialog& d) {
        QTest::mouseClick(Get<QPushButton>(d, SettingsDialog::kResetSpeeds), Qt::LeftButton);
        Ok(d);
    });
    EXPECT_EQ(Entries(state), Entries(expected));
}

TEST_F(SettingsDialogTest, ASpeedThatIsNoIntegerIsRefusedAndTheDialogStaysOpen)
{
    const std::vector<std::string> before = Entries(state);
    // Each text is not a whole int: a fraction, nothing, letters, trailing letters, INT_MAX + 1,
    // INT_MIN - 1, and a blank between the sign and the digits.
    const QString refused[] = {"1.5", "", "abc", "12abc", "2147483648", "-2147483649", "- 3"};
    for (const QString& text : refused) {
        SCOPED_TRACE(text.toStdString());
        ReleaseConfig([&](SettingsDialog& d) {
            auto* edit = Get<QLineEdit>(d, 1081);
            Type(edit, text);
            QString message;
            // The refusal is a modal box that blocks OK's click. This timer runs inside the box's
            // loop, keeps its text and closes it, so the click returns.
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    message = box->text();
                    box->accept();
                }
            });
            Ok(d);
            EXPECT_EQ(message, SettingsDialog::NotAnIntegerMessage());
            // A refused OK keeps the dialog open for another try.
            EXPECT_TRUE(d.isVisible());
            Cancel(d);
        });
        // Cancelling after the refusal leaves every setting unchanged.
        EXPECT_EQ(Entries(state), before);
    }

    // The whole range of int, with blanks and signs, is taken.
    ReleaseConfig([&](SettingsDialog& d) {
        // Blanks around the number and an explicit plus sign are taken. The two edits store into
        // speeds 0 and 1, which the checks below show.
        Type(Get<QLineEdit>(d, 1084), QStringLiteral(" -2147483648 "));
        Type(Get<QLineEdit>(d, 1077), QStringLiteral("+2147483647"));
        Ok(d);
    });
    EXPECT_EQ(state.settings.searchSpeeds[0], INT_MIN);
    EXPECT_EQ(state.settings.searchSpeeds[1], INT_MAX);
}

TEST_F(SettingsDialogTest, TheBackgroundListIsTheBmpFilesOfBgSortedByName)
{
    const std::vector<char> green = Bitmap(640, 400, 24, 0, 200, 0);
    // notes.txt and .bmp.txt end otherwise, so they must not be listed; A.BMP shows that the
    // ending is matched in upper case too.
    for (const char* name : {"b.bmp", "A.BMP", "c.bmp", "notes.txt", ".bmp.txt"})
        WriteBackground(name, green);
    // A directory whose name ends in .bmp; it must not be listed.
    QDir().mkpath(home.path() + "/bg/folder.bmp");
    // The built-in entry comes first, then the bitmaps by name.
    const QStringList listed = {"デフォルト", "A.BMP", "b.bmp", "c.bmp"};

    // The stored name, as the first entry beginning with it (letter case
    // aside), else the built-in look.
    struct Case {
        const char* stored;
        const char* selected;
    } cases[] = {
        {"", "デフォルト"}, {"gone.bmp", "デフォルト"},   {"B", "b.bmp"},
        {"c.BMP", "c.bmp"}, {"デフォルト", "デフォルト"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        state.settings.backgroundFile = c.stored;
        ReleaseConfig([&](SettingsDialog& d) {
            EXPECT_EQ(Items(d), listed);
            EXPECT_EQ(Get<QComboBox>(d, SettingsDialog::kBackgroundCombo)->currentText(),
                      QString::fromUtf8(c.selected));
            Ok(d);
        });
        // Nothing chosen: the stored name stays and nothing is reloaded.
        EXPECT_EQ(state.settings.backgroundFile, c.stored);
        // Opening and closing with OK, without a choice, must not trigger a reload, even when the
        // stored name matched no file.
        EXPECT_FALSE(state.requests.shared.reloadBackground);
    }

    // No bg folder at all: the built-in look alone.
    QDir(home.path() + "/bg").removeRecursively();
    ReleaseConfig([&](SettingsDialog& d) {
        EXPECT_EQ(Items(d), QStringList{"デフォルト"});
        Cancel(d);
    });
}

TEST_F(SettingsDialogTest, AnotherBackgroundShowsFromTheNextTickAndAnUnusableOneKeepsTheBuiltIn)
{
    WriteBackground("green.bmp", Bitmap(640, 400, 24, 0, 200, 0));
    // 100 x 100 is not the 640 x 400 a sheet needs, and the three bytes of broken.bmp are no whole
    // bitmap. The steps expect both to fall back to the built-in look.
    WriteBackground("small.bmp", Bitmap(100, 100, 24, 0, 0, 200));
    WriteBackground("broken.bmp", {'B', 'M', 'x'});
    // The pixel at (200, 40) of the source sheet. The green file's pixels read {0, 200, 0} in any
    // byte order, because their red and blue are both 0.
    auto sourcePixel = [&] {
        const std::uint8_t* p = window->Sheets().Source().PixelAddress(200, 40);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> builtIn = sourcePixel();
    // Unless the built-in pixel differs from green, the test could not tell which sheet is
    // showing.
    ASSERT_NE(builtIn, (std::vector<int>{0, 200, 0}));

    struct Step {
        const char* choice;
        bool reload;
        bool fromFile;
    } steps[] = {
        {"green.bmp", true, true},   {"green.bmp", false, true}, {"small.bmp", true, false},
        {"broken.bmp", true, false}, {"green.bmp", true, true},  {"デフォルト", true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.choice);
        ReleaseConfig([&](SettingsDialog& d) {
            Choose(d, QString::fromUtf8(step.choice));
            Ok(d);
        });
        EXPECT_EQ(state.settings.backgroundFile, step.choice);
        EXPECT_EQ(state.requests.shared.reloadBackground, step.reload);
        // The tick takes the request: it reloads, and the flag is cleared.
        window->Tick().OnTimer();
        EXPECT_FALSE(state.requests.shared.reloadBackground);
        EXPECT_EQ(window->Sheets().FromBackgroundFile(), step.fromFile);
        const std::vector<int> green = {0, 200, 0};
        EXPECT_EQ(sourcePixel(), step.fromFile ? green : builtIn);
    }
}

TEST_F(SettingsDialogTest, NotOpenedWhileSearchingNorTwice)
{
    // A search in progress: the release must neither open the dialog nor queue an action.
    state.transport.searchLevel = 3;
    EXPECT_FALSE(ReleaseConfig([](SettingsDialog&) {}));
    EXPECT_EQ(state.requests.shared.action, Action::kNone);

    state.transport.searchLevel = 0;
    int inner = 0;
    EXPECT_TRUE(ReleaseConfig([&](SettingsDialog& d) {
        // A second open while the dialog shows returns without opening another; the window still
        // holds the first dialog.
        window->OpenSettingsDialog(); // returns at once
        inner = window->OpenSettings() == &d ? 1 : 0;
        Cancel(d);
    }));
    EXPECT_EQ(inner, 1);
}

TEST_F(SettingsDialogTest, OkPutsTheBarBackInItsPlaceAndBand)
{
    for (bool onTop : {true, false}) {
        ReleaseConfig([&](SettingsDialog& d) {
            // Changed after the dialog opened, standing for a bar moved meanwhile; OK must place
            // the bar at these values, not at where it was.
            state.settings.windowX = 120; // the bar was moved meanwhile
            state.settings.windowY = 140;
            // Both values of onTop are tried in turn, so OK must both set and clear the window's
            // on-top hint.
            if (Get<QCheckBox>(d, SettingsDialog::kAlwaysOnTop)->isChecked() != onTop)
                ClickBox(Get<QCheckBox>(d, SettingsDialog::kAlwaysOnTop));
            Ok(d);
        });
        EXPECT_EQ(state.settings.alwaysOnTop, onTop);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        // The position comes from the settings and the bar keeps a size of 406 x 92.
        EXPECT_EQ(window->geometry(), QRect(120, 140, 406, 92));
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(SettingsDialogTest, TheTickGoesOnWhileItIsOpenButKeysTypedIntoItAreNotThePlayers)
{
    keys.Install();
    // A file playing, far from its end.
    state.transport.mediaClosed = false;
    state.transport.paused = false;
    state.media.lengthMs = state.media.lengthFrames = 1000000;
    int ticks = 0;
    // Counts the tick timer's firings while the dialog is open.
    QObject::connect(window->Tick().Timer(), &QTimer::timeout, [&] { ++ticks; });
    ReleaseConfig([&](SettingsDialog& d) {
        // Space and X go to the dialog's own widgets. The checks below expect no player action and
        // the video size index unchanged at 2.
        QTest::keyClick(Get<QComboBox>(d, SettingsDialog::kBackgroundCombo), Qt::Key_Space);
        QTest::keyClick(Get<QLineEdit>(d, 1084), Qt::Key_X);
        QTest::qWait(100);
        Cancel(d);
    });
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
    EXPECT_EQ(state.settings.videoSizeIndex, 2);
    // Nor later, once the dialog is gone.
    window->Tick().OnTimer();
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
}

TEST_F(SettingsDialogTest, WhatOkTookIsInTheSettingsFileAfterTheQuit)
{
    WriteBackground("green.bmp", Bitmap(640, 400, 24, 0, 200, 0));
    ReleaseConfig([&](SettingsDialog& d) {
        ClickBox(Get<QRadioButton>(d, SettingsDialog::kPausedMode2));
        ClickBox(Get<QCheckBox>(d, SettingsDialog::kIndexBesideMedia));
        Type(Get<QLineEdit>(d, 1083), QStringLiteral("-1234"));
        Choose(d, QStringLiteral("green.bmp"));
        Ok(d);
    });
    // The quit request makes the window save and close; the wait below lasts until it has.
    state.requests.shared.quit = true;
    ASSERT_TRUE(WaitFor([&] { return !window->isVisible(); }));

    PlayerState read;
    // A fresh state read back from the settings file must hold exactly what OK took.
    LoadSettings(read, keys, window->ProgramFolderPath(), 4000, 4000);
    EXPECT_EQ(Entries(read), Entries(state));
    EXPECT_EQ(read.settings.wheelModePaused, 1);
    EXPECT_TRUE(read.settings.indexBesideMedia);
    EXPECT_EQ(read.settings.searchSpeeds[7], -1234);
    EXPECT_EQ(read.settings.backgroundFile, "green.bmp");
}

TEST_F(SettingsDialogTest, AQuitWhileItIsOpenCancelsItAndSavesAsBefore)
{
    const std::vector<std::string> before = Entries(state);
    // The settings file is removed first, so finding it afterwards proves the quit wrote it.
    QFile::remove(QString::fromStdString(HomeFile("QB01.CFG")));
    ReleaseConfig([&](SettingsDialog& d) {
        ClickBox(Get<QCheckBox>(d, SettingsDialog::kKeepVideoSize));
        // Even while it shows a refusal of its own.
        Type(Get<QLineEdit>(d, 1084), QStringLiteral("x"));
        QTimer::singleShot(0, [&] { state.requests.shared.quit = true; }); // as SIGTERM leaves it
        // The speed x is refused with a modal box; the quit queued above ends that box and then
        // the dialog, so this click returns.
        Ok(d); // returns once the quit ended the refusal
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(WaitFor([&] { return !d.isVisible(); }));
    });
    // The quit cancels the dialog, so the unchecked box and the typed speed are not stored.
    EXPECT_EQ(Entries(state), before);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(HomeFile("QB01.CFG"))));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SettingsDialogTest, EveryCaptionIsThereWholeInTheDialogFontAndItFitsTheScreen)
{
    SettingsDialog d(SettingsMembers::Of(state.settings), window->ProgramFolderPath());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(QFontInfo(d.font()).family(), QStringLiteral("IPAPGothic"));
    // The whole dialog must fit a 1024 x 768 screen.
    EXPECT_LE(d.width(), 1024);
    EXPECT_LE(d.height(), 768 - 40); // room for a title bar
    EXPECT_EQ(d.windowTitle(), QStringLiteral("操作設定ダイアログ"));

    QStringList shown;
    // Each label at least as wide as it asks for, so no caption is cut short.
    for (QLabel* label : d.findChildren<QLabel*>()) {
        shown << label->text();
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    // Buttons, check boxes and radios need both their width and their height.
    for (QAbstractButton* button : d.findChildren<QAbstractButton*>()) {
        shown << button->text();
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        EXPECT_GE(button->height(), button->sizeHint().height()) << button->text().toStdString();
    }
    for (QGroupBox* group : d.findChildren<QGroupBox*>()) {
        shown << group->title();
        EXPECT_GE(group->width(), group->minimumSizeHint().width()) << group->title().toStdString();
    }
    // The background list's entries count as shown captions.
    shown << Items(d);
    const QStringList captions = {
        "OK",
        "ｷｬﾝｾﾙ",
        "ホイールの設定",
        "一時停止からの動作",
        "MODE1",
        "MODE2",
        "前後コマ送り",
        "スロー～早送り",
        "再生中からの動作",
        "前後早送り",
        "サーチの速度(mms)",
        "左クリック",
        "右クリック",
        "再生中からの速度",
        "一時停止からの速度",
        "初期化",
        "その他の設定",
        "最大化時 左クリックで再生/一時停止。ダブルクリックで操作パネル表示",
        "最大化時マウスカーソルを隠す",
        "最大化時省電力強制オフ",
        "ウインドウを常に手前に表示",
        "動画ウインドウの表示サイズ保存",
        "再生ファイルの有るフォルダにインデックスを書き込む",
        "起動後すぐに再生",
        "前回の続きから再生する",
        "ナイトモード(大きな音を抑える)",
        "音声の設定",
        "出力デバイス",
        "リプレイゲイン",
        "バックグラウンドの指定",
        "デフォルト",
    };
    // Every caption must appear on some widget of the dialog.
    for (const QString& caption : captions)
        EXPECT_TRUE(shown.contains(caption)) << caption.toStdString();
    // Each speed edit holds the widest number whole.
    for (int id : SettingsDialog::kSpeedIds) {
        auto* edit = Get<QLineEdit>(d, id);
        // The text of INT_MIN, eleven characters, is the widest an int can print.
        EXPECT_GT(edit->width(), edit->fontMetrics().horizontalAdvance("-2147483648")) << id;
    }
}
} // namespace
