// The play list editor through its own widgets, opened from the control bar
// as a user opens it, with the main tick following it.
#include "app/main_window.h"
#include "platform/key_state.h"
#include "platform/working_folder.h"
#include "playlist/play_list_editor.h"
#include "support/player_home.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The point in the main window's coordinates where RightClickFile presses and releases the right
// button; every open and close of the editor in these tests goes through it, as a user's right
// click would.
const QPoint kFileControl(12 + 196 + 10, 19 + 10);

// Ten entries whose path order, name order and list order all differ; each
// is known by the first letter of its name.
const std::vector<std::string> kTen = {
    "/m/b/Delta.mpg", "/m/c/echo.mpg",  "/m/c/Alpha.mpg", "/m/a/charlie.mpg", "/m/b/bravo.mpg",
    "/m/c/India.mpg", "/m/a/hotel.mpg", "/m/b/golf.mpg",  "/m/c/Foxtrot.mpg", "/m/a/juliet.mpg"};

// Builds a real MainWindow on PlayerHome's state, port, keys and waveOut, and drives it by hand.
// `editor` is read back after each right click, so it is null whenever the editor is closed.
struct EditorTest : PlayerHome {
    std::unique_ptr<MainWindow> window;
    PlayListEditor* editor = nullptr;
    // Single-shot guard armed in SetUp; it only acts if a modal window is still up when it fires.
    QTimer watchdog;

    // PlayerHome::SetUp runs first because the window is built on its members; the port replies
    // are set before the window exists so the start-up tick already sees them.
    void SetUp() override
    {
        PlayerHome::SetUp();
        // A dialog that nobody answers fails the test, saying which, instead
        // of holding the suite until its time runs out.
        watchdog.setSingleShot(true);
        // Loops because rejecting one modal window can leave another one active beneath it; eight
        // rounds bound the loop if a window refuses to go.
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            for (int tries = 0; tries < 8; ++tries) {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal)
                    break;
                ADD_FAILURE() << "a dialog was left open: " << modal->metaObject()->className()
                              << " " << modal->windowTitle().toStdString();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        // Sixty seconds, far longer than any single test here should wait on a dialog.
        watchdog.start(60000);
        port.replies["status movie time format"] = "milliseconds";
        port.replies["status movie length"] = "3000"; // files that play on meanwhile
        // With this off, the start-up tick leaves the media closed, which
        // AnEntryChosenWithNothingOpen asserts before it starts.
        state.settings.playAtStart = false;
        window = std::make_unique<MainWindow>(state, port, keys, waveOut,
                                              std::vector<std::string>{"quenby"});
        // Stopping the window's own timer means ticks happen only when a test calls OnTimer or
        // MainTick, even while a modal dialog runs its own event loop.
        window->Tick().Timer()->stop();
        window->InitDialog();
        // One tick by hand for start-up; the quit test resets firstTickDone before repeating this
        // on a rebuilt window.
        window->Tick().OnTimer(); // start-up
    }
    void TearDown() override
    {
        // The window is destroyed before PlayerHome tears down the members it was built on.
        window.reset();
        PlayerHome::TearDown();
    }

    // Empties the list, then inserts each path at the current count, so the list order is the
    // argument order. The current index is left alone.
    void SetList(const std::vector<std::string>& paths)
    {
        state.list.entries.Clear();
        for (const std::string& p : paths)
            state.list.entries.Insert(state.list.entries.Count(), p);
    }
    // The right button on FILE, as the user opens and closes the editor.
    void RightClickFile()
    {
        // Press and release both go to the bar, as a real click does; the editor opens or closes
        // on this pair.
        QTest::mousePress(window.get(), Qt::RightButton, Qt::NoModifier, kFileControl);
        QTest::mouseRelease(window.get(), Qt::RightButton, Qt::NoModifier, kFileControl);
        // Read after the click: the new editor if it opened, nullptr if it closed.
        editor = window->Windows().Editor();
        // Flushes deferred deletes so a closed editor is really destroyed before the next step
        // looks for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The current index is set before the editor opens, so the editor marks that line with '>'
    // when it fills its view.
    void OpenEditor(const std::vector<std::string>& paths, int current)
    {
        SetList(paths);
        state.list.currentIndex = current;
        RightClickFile();
        ASSERT_NE(editor, nullptr);
    }
    // Timer ticks up to and including the next main tick.
    void MainTick()
    {
        for (int i = 0; i < 10; ++i) {
            window->Tick().OnTimer();
            if (state.tick.tickPhase == 0)
                return;
        }
    }

    QListView* View() const { return editor->View(); }
    void Press(const char* button)
    {
        // Buttons are found by object name, and the failure message names the one that was
        // missing.
        auto* b = editor->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QPoint LinePoint(int line) const // 1-based
    {
        const QModelIndex index = View()->model()->index(line - 1, 0);
        // Scrolling first keeps the row's rectangle inside the viewport; a click at the centre of
        // an off-screen row would miss it.
        View()->scrollTo(index);
        return View()->visualRect(index).center();
    }
    // Ctrl-clicks on the lines (1-based), as a user picks several.
    void Select(const std::vector<int>& lines)
    {
        // Each click carries Ctrl, so with extended selection it adds the line without clearing
        // the others. An empty vector clicks nothing and leaves the selection as the editor opened
        // it.
        for (int line : lines)
            QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              LinePoint(line));
    }
    std::vector<int> SelectedLines() const
    {
        std::vector<int> lines;
        // The editor reports 0-based rows; adding one makes them comparable with the 1-based lines
        // in the cases.
        for (int line : editor->SelectedLines())
            lines.push_back(line + 1);
        return lines;
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        QAbstractItemModel* model = View()->model();
        // Reads the view's display text, such as " 0001 one.mpg" or ">0002 two.avi": the mark, a
        // four-digit number, a space, then the name.
        for (int row = 0; row < model->rowCount(); ++row)
            lines.push_back(model->index(row, 0).data().toString().toStdString());
        return lines;
    }
    // The list by the first letters of its names.
    std::string Letters() const
    {
        std::string letters;
        // Reads the shared list, not the view. It takes the character after the last '/' and
        // upper-cases it, so "/m/b/Delta.mpg" gives 'D', and an empty list gives "".
        for (const std::string& p : state.list.entries.Entries())
            letters += static_cast<char>(std::toupper(p[p.rfind('/') + 1]));
        return letters;
    }
    std::string Temp(const std::string& name) const { return HomeFile(name.c_str()); }
    std::string Make(const std::string& relative, const std::string& bytes = "media")
    {
        // The path is under PlayerHome's home folder. Its parent folders are created first, so
        // nested names like "drop/y/deep/m.mpg" work.
        std::string path = Temp(relative);
        QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Bytes(const std::string& path)
    {
        // Reads the whole file in binary, so "\r\n" line ends are compared exactly. A missing file
        // reads as "".
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(EditorTest, FirstOpensBesideTheBarThenWhereItWasLeft)
{
    // The stored default: below the bar, not over its buttons.
    OpenEditor(kTen, 0);
    // The frame includes the window border, so "below the bar" means below its outer edge, left
    // edges aligned.
    const QRect bar = window->frameGeometry();
    EXPECT_EQ(editor->pos(), QPoint(bar.x(), bar.y() + bar.height()));
    EXPECT_FALSE(editor->frameGeometry().intersects(bar));
    // Closing stores the editor's position in the settings; the next open below uses the values
    // set here instead.
    RightClickFile(); // closed, its place kept
    EXPECT_EQ(window->Windows().Editor(), nullptr);

    // A place the user chose is used as it is, even over the bar.
    state.settings.editorX = 30;
    state.settings.editorY = 40;
    OpenEditor(kTen, 0);
    EXPECT_EQ(editor->pos(), QPoint(30, 40));
}

TEST_F(EditorTest, TheRightButtonOnFileOpensTheEditorAtItsPlaceAndClosesIt)
{
    state.settings.editorX = 30;
    state.settings.editorY = 40;
    state.settings.editorWidth = 260;
    state.settings.editorHeight = 330;
    OpenEditor({"/m/a/one.mpg", "/m/b/two.avi", "/m/c/Three"}, 1);
    EXPECT_TRUE(state.windows.playListEditorOpen);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "raz");
    // The editor is not kept on top of other windows.
    EXPECT_FALSE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(editor->pos(), QPoint(30, 40));
    EXPECT_EQ(editor->size(), QSize(260, 330));
    EXPECT_EQ(editor->findChild<QLabel*>("label")->text(), "PlayList");
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"random", "ランダム"}, {"delete", "削除"}, {"down", "下へ"},
        {"up", "上へ"},         {"sort", "ソート"}, {"save", "保存"},
        {"load", "読込"},       {"new", "新規"},    {"back", "戻る"}};
    for (const auto& [name, text] : buttons) {
        auto* button = editor->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text().toStdString(), text);
        EXPECT_TRUE(button->isVisible()) << name;
    }
    EXPECT_TRUE(editor->FolderLine()->isReadOnly());
    EXPECT_EQ(View()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(Lines(), (std::vector<std::string>{" 0001 one.mpg", ">0002 two.avi", " 0003 Three"}));

    editor->move(50, 60);
    RightClickFile();
    EXPECT_EQ(editor, nullptr);
    EXPECT_FALSE(state.windows.playListEditorOpen);
    // The position set by move() is written back to the settings when the editor closes, not when
    // it moves.
    EXPECT_EQ(state.settings.editorX, 50); // kept for QB01.CFG
    EXPECT_EQ(state.settings.editorY, 60);
}

// The edits on ten lines: what each press leaves in the list, the
// selection and the mark, and the current entry after the next tick.
TEST_F(EditorTest, EditsOnTenLines)
{
    // One edit case: lines picked, mark placed, one button pressed, and the expected list order,
    // selection and mark afterwards.
    struct Case {
        const char* what;
        std::vector<int> select; // lines, from 1
        int marker;              // entry index, -1 none
        const char* press;
        const char* order; // the list by first letters
        std::vector<int> selectedAfter;
        int markerAfter;
    } cases[] = {
        {"sort lines 2 and 5 among themselves", {2, 5}, 4, "sort", "DBACEIHGFJ", {2, 5}, 1},
        {"sort one selected line: the whole list", {4}, 0, "sort", "CHJBDGAEFI", {}, 4},
        {"the marked line up", {3}, 2, "up", "DAECBIHGFJ", {2}, 1},
        {"the line above the mark up", {4}, 2, "up", "DECABIHGFJ", {3}, 3},
        {"a block down with the mark", {3, 4}, 3, "down", "DEBACIHGFJ", {4, 5}, 4},
        {"up with the first line selected", {1, 3}, 0, "up", "DEACBIHGFJ", {1, 3}, 0},
        {"down with the last line selected", {2, 10}, 0, "down", "DEACBIHGFJ", {2, 10}, 0},
        {"delete lines 1 and 4: the mark stays on its entry",
         {1, 4},
         5,
         "delete",
         "EABIHGFJ",
         {1},
         3},
        {"delete the marked line", {3}, 2, "delete", "DECBIHGFJ", {3}, 2},
        {"delete the last line", {10}, 9, "delete", "DEACBIHGF", {9}, 8},
        {"delete with nothing selected", {}, 0, "delete", "DEACBIHGFJ", {1}, 0},
        {"delete every line", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 6, "delete", "", {}, -1},
        {"new", {2}, 6, "new", "", {}, -1},
    };
    // Each case starts from kTen again, because OpenEditor rebuilds the list and sets the current
    // index before opening.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenEditor(kTen, c.marker);
        Select(c.select);
        // Checks that the Ctrl-clicks really selected the case's lines, so a wrong result below
        // cannot come from a missed click.
        ASSERT_EQ(SelectedLines(), c.select);
        Press(c.press);
        EXPECT_EQ(Letters(), c.order);
        EXPECT_EQ(SelectedLines(), c.selectedAfter);
        EXPECT_EQ(state.editor.editorMarker, c.markerAfter);
        EXPECT_EQ(state.list.playListCount(), static_cast<int>(std::string(c.order).size()));
        // Every line numbered in order, the mark on its entry only.
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), std::string(c.order).size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string path(state.list.entries.At(static_cast<int>(i)));
            char want[16];
            // Builds the expected prefix: for example, index 2 with the mark gives ">0003 ".
            // Sixteen bytes hold the mark, four digits, a space and the terminator.
            std::snprintf(want, sizeof want, "%c%04d ",
                          static_cast<int>(i) == c.markerAfter ? '>' : ' ', int(i) + 1);
            EXPECT_EQ(lines[i], want + path.substr(path.rfind('/') + 1));
        }
        // After the next main tick, the current entry is the editor's mark, or -1 when the list
        // was emptied.
        MainTick();
        EXPECT_EQ(state.list.currentIndex, c.markerAfter);
        RightClickFile(); // closed
        // Each sort press moves the sort mode on to the next order, so the mode is reset here and
        // the next case's sort starts from path ascending.
        state.editor.sortMode = SortMode::kPathAscending;
    }
}

TEST_F(EditorTest, FourSortsInARowCyclePathAndNameBothWays)
{
    // Current index 0 is Delta, so the mark starts on D.
    OpenEditor(kTen, 0);
    // Path, path backwards, name, name backwards, and path again.
    for (const char* order :
         {"CHJBDGAEFI", "IFEAGDBJHC", "ABCDEFGHIJ", "JIHGFEDCBA", "CHJBDGAEFI"}) {
        // Five presses walk through the whole cycle and come back to path ascending. Delta's index
        // in each order (4, 5, 3, 6, 4) is where the mark must land.
        Press("sort");
        EXPECT_EQ(Letters(), order);
        // The mark follows the entry that was current (D).
        EXPECT_EQ(Letters()[state.editor.editorMarker], 'D');
    }
}

TEST_F(EditorTest, RandomKeepsEveryEntryAndTheMarkOnItsEntry)
{
    // Index 5 is India, so the mark must still sit on 'I' after the shuffle.
    OpenEditor(kTen, 5);
    Select({2, 3});
    Press("random");
    std::string letters = Letters();
    EXPECT_EQ(letters[state.editor.editorMarker], 'I');
    // Sorting the letters checks that the shuffle is a permutation: nothing lost and nothing
    // doubled.
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "ABCDEFGHIJ");
    // Random clears the selection that was made before it.
    EXPECT_TRUE(SelectedLines().empty());
}

TEST_F(EditorTest, ButtonsOnAnEmptyListDoNothing)
{
    OpenEditor({}, 0);
    // "load", "save" and "back" are left out: they would open dialogs or close the editor.
    for (const char* b : {"random", "delete", "down", "up", "sort", "new"})
        Press(b);
    EXPECT_EQ(state.list.playListCount(), 0);
    // A sort on an empty list does not move the sort mode on.
    EXPECT_EQ(state.editor.sortMode, SortMode::kPathAscending);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(EditorTest, DeletingEveryLineThenClosingLeavesAnEmptyList)
{
    OpenEditor(kTen, 3);
    // Ctrl+A in the view selects every line through the keyboard instead of through clicks.
    QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier);
    Press("delete");
    EXPECT_EQ(state.list.playListCount(), 0);
    EXPECT_EQ(state.editor.editorMarker, -1);
    MainTick();
    RightClickFile();
    EXPECT_EQ(state.list.playListCount(), 0);
    EXPECT_FALSE(state.windows.playListEditorOpen);
}

TEST_F(EditorTest, ADoubleClickPlaysThatEntryAndOpeningMarksIt)
{
    OpenEditor({"/m/a/one.mpg", "/m/b/two.mpg", "/m/c/three.mpg"}, 0);
    // Cleared so that only the commands caused by the double click are searched below.
    port.commands.clear();
    // The single click first selects the line, as a user's first click would; the double click
    // then asks for it to be played.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, LinePoint(3));
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, LinePoint(3));
    // The double click only files a request and marks the line; the playing itself happens on
    // later ticks.
    EXPECT_TRUE(state.requests.editor.play.has_value());
    EXPECT_EQ(Lines()[2], ">0003 three.mpg");
    // Three main ticks give the request time to be carried out and the open command to reach the
    // port.
    for (int i = 0; i < 3; ++i)
        MainTick();
    const std::vector<std::string>& sent = port.commands;
    EXPECT_NE(
        std::find(sent.begin(), sent.end(), "open \"/m/c/three.mpg\" type mpegvideo alias movie"),
        sent.end());
    EXPECT_EQ(state.list.currentIndex, 2);
    // Once carried out, the request is cleared, so a later tick does not open the entry again.
    EXPECT_FALSE(state.requests.editor.play.has_value());

    // Any open (here by the player) marks the entry it opened.
    state.list.currentIndex = 1;
    // Opened by the player, not the editor, and the mark still moves to the opened entry.
    window->Tick().OpenCurrentEntry();
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{" 0001 one.mpg", ">0002 two.mpg", " 0003 three.mpg"}));
    MainTick();
    EXPECT_EQ(state.list.currentIndex, 1);
}

TEST_F(EditorTest, AnEntryChosenWithNothingOpenIsMarkedAndStaysCurrent)
{
    OpenEditor(kTen, 2);
    ASSERT_TRUE(state.transport.mediaClosed);
    // A Next request with no media open moves the current entry from index 2 to index 3, and the
    // mark follows it.
    state.requests.shared.action = Action::kNext;
    for (int i = 0; i < 3; ++i)
        MainTick();
    EXPECT_EQ(state.list.currentIndex, 3);
    EXPECT_EQ(Lines()[3].substr(0, 1), ">");
    EXPECT_EQ(Lines()[2].substr(0, 1), " ");
}

TEST_F(EditorTest, KeysTypedIntoTheActiveEditorAreNotThePlayers)
{
    OpenEditor({"/m/a.mpg", "/m/b.mpg", "/m/c.mpg"}, 0);
    // Opens the current entry and reports it as playing, so the arrow key would have something to
    // act on if it reached the player.
    window->Tick().OpenCurrentEntry();
    port.replies["status movie mode"] = "playing";
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    // Held across a whole main tick and released before the next one, as a user's key press would
    // be.
    keys.Press(key::kRight); // the arrow moves the list's selection, not the player
    MainTick();
    keys.Release(key::kRight);
    MainTick();
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
    EXPECT_EQ(state.list.currentIndex, 0);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Here one plain timer call runs while the key is held, before the release and the main tick.
    keys.Press(key::kRight); // on the bar it steps to the next entry
    window->Tick().OnTimer();
    keys.Release(key::kRight);
    MainTick();
    EXPECT_EQ(state.list.currentIndex, 1);
}

TEST_F(EditorTest, EscapeEnterBackAndARightPressBesideTheControlsClose)
{
    // How the editor is asked to close, and whether it must close.
    struct Case {
        const char* what;
        std::function<void(PlayListEditor*)> act;
        bool closes;
    } cases[] = {
        {"Escape", [](PlayListEditor* e) { QTest::keyClick(e->View(), Qt::Key_Escape); }, true},
        {"Enter", [](PlayListEditor* e) { QTest::keyClick(e->View(), Qt::Key_Return); }, true},
        {"戻る",
         [](PlayListEditor* e) {
             QTest::mouseClick(e->findChild<QPushButton*>("back"), Qt::LeftButton);
         },
         true},
        {"right press beside the buttons",
         [](PlayListEditor* e) {
             QTest::mousePress(e, Qt::RightButton, Qt::NoModifier, QPoint(e->width() - 3, 5));
         },
         true},
        {"right press on the label",
         [](PlayListEditor* e) {
             QTest::mousePress(e, Qt::RightButton, Qt::NoModifier, QPoint(20, 8));
         },
         true},
        {"the window's close button", [](PlayListEditor* e) { e->close(); }, true},
        {"right press on a button",
         [](PlayListEditor* e) {
             // A right press on a button is the button's own press, so the editor stays open.
             QTest::mousePress(e->findChild<QPushButton*>("sort"), Qt::RightButton);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenEditor(kTen, 0);
        c.act(editor);
        // Closing deletes the editor later, so deferred deletes are flushed before Editor() is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window->Windows().Editor() == nullptr, c.closes);
        EXPECT_EQ(state.windows.playListEditorOpen, !c.closes);
        // An editor still open is closed here; otherwise the next OpenEditor's right click would
        // close it instead of opening it.
        if (!c.closes)
            RightClickFile();
    }
}

TEST_F(EditorTest, AResizeIsLaidOutByTheTickAndKept)
{
    // The size given to the editor, and the expected geometry of the list view, the folder line
    // and the button column.
    struct Case {
        QSize size;
        QRect list, folder;
        int buttonX, backY;
    } cases[] = {
        {{400, 500}, {5, 16, 335, 455}, {5, 478, 390, 20}, 345, 445},
        {{100, 150}, {5, 16, 45, 232}, {5, 255, 100, 20}, 55, 235},
    };
    OpenEditor(kTen, 0);
    for (const Case& c : cases) {
        editor->resize(c.size);
        // processEvents delivers the resize first; the layout itself only changes on the following
        // main tick.
        QCoreApplication::processEvents();
        MainTick();
        EXPECT_EQ(View()->geometry(), c.list);
        EXPECT_EQ(editor->FolderLine()->geometry(), c.folder);
        // Every button shares one x; "new" and "random" keep fixed y values, and only "back"
        // follows the height.
        EXPECT_EQ(editor->findChild<QPushButton*>("new")->geometry(), QRect(c.buttonX, 20, 50, 20));
        EXPECT_EQ(editor->findChild<QPushButton*>("random")->geometry(),
                  QRect(c.buttonX, 190, 50, 20));
        EXPECT_EQ(editor->findChild<QPushButton*>("back")->geometry(),
                  QRect(c.buttonX, c.backY, 50, 20));
        // The settings keep the size asked for, not a size taken from the laid-out widgets.
        EXPECT_EQ(state.settings.editorWidth, c.size.width());
        EXPECT_EQ(state.settings.editorHeight, c.size.height());
    }
}

// The media files of a tree as a breadth-first walk meets them, each folder
// in the order the system lists it.
std::vector<std::string> WalkOrder(const std::string& root)
{
    // Folders go in at the back of the deque and come out at the front, so each level is read
    // fully before the level below it.
    std::vector<std::string> media;
    std::deque<std::string> folders{root};
    while (!folders.empty()) {
        const std::string folder = folders.front();
        folders.pop_front();
        // directory_iterator gives no fixed order, which is why the expected list is taken from
        // this walk and not written out.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string path = entry.path().string();
            // Suffixes are compared case-sensitively and only ".mpg" and ".MP3" match, so
            // drop/notes.txt is skipped.
            if (entry.is_directory())
                folders.push_back(path);
            else if (path.size() > 4
                     && (path.substr(path.size() - 4) == ".mpg"
                         || path.substr(path.size() - 4) == ".MP3"))
                media.push_back(path);
        }
    }
    return media;
}

TEST_F(EditorTest, ADroppedFolderIsAppendedInTheOrderTheScanFindsIt)
{
    for (const char* name : {"drop/k.mpg", "drop/b.mpg", "drop/Z.MP3", "drop/x/q.mpg",
                             "drop/x/a.mpg", "drop/y/deep/m.mpg", "drop/notes.txt"})
        Make(name);
    // A list file and a loose text file are dropped together with the folder; the count of eight
    // below shows that neither one adds an entry.
    const std::string list = Make("old.hen", "/m/a/x.mpg\r\n");
    const std::string loose = Make("loose.txt");
    OpenEditor({"/m/z/first.mpg", "/m/a/second.mpg"}, 1);
    port.commands.clear();

    // The events below do not take ownership of the mime data, so it is deleted here once both
    // events have been sent.
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(Temp("drop"))),
                   QUrl::fromLocalFile(QString::fromStdString(list)),
                   QUrl::fromLocalFile(QString::fromStdString(loose))});
    // Enter is sent before drop, the order in which a drag delivers them.
    QDragEnterEvent enter(QPoint(30, 40), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    QDropEvent drop(QPointF(30, 40), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &drop);
    delete mime;
    QCoreApplication::processEvents();

    std::vector<std::string> want = {"/m/z/first.mpg", "/m/a/second.mpg"};
    for (const std::string& p : WalkOrder(Temp("drop")))
        want.push_back(p);
    EXPECT_EQ(state.list.entries.Entries(), want);
    // Two old entries plus six media files: k, b and Z at the top level, q and a in x, and m found
    // two levels down in y.
    EXPECT_EQ(want.size(), 8u);
    EXPECT_EQ(state.list.playListCount(), 8);
    EXPECT_EQ(Lines()[7].substr(0, 6), " 0008 ");
    // The mark stays on the entry that was current before the drop.
    EXPECT_EQ(Lines()[1].substr(0, 6), ">0002 ");
    EXPECT_TRUE(port.commands.empty()); // nothing stopped, nothing opened
}

// 追加 takes what its dialog chose as a drop would: files and folder trees
// appended, nothing else; the next dialog starts where this one was left.
TEST_F(EditorTest, TheAddButtonAppendsTheFilesAndFoldersChosen)
{
    for (const char* name : {"add/one.mpg", "add/sub/two.mpg", "add/sub/notes.txt", "add/x.MP3"})
        Make(name);
    Make("played/last.mpg");
    // The trailing slash is dropped in the folder the dialog starts in, as the "played" start
    // folders in the cases show.
    state.settings.currentFolder = Temp("played/");
    OpenEditor({"/m/z/first.mpg"}, 0);
    port.commands.clear();
    // The files the add dialog returns, the folder it is expected to be opened in, and what must
    // be appended.
    struct Case {
        std::vector<std::string> chosen;
        std::string startsIn;
        std::vector<std::string> added;
    } cases[] = {
        {{}, Temp("played"), {}}, // cancelled
        {{Temp("add/x.MP3"), Temp("add/sub"), Temp("add/sub/notes.txt")},
         Temp("played"),
         {Temp("add/x.MP3"), Temp("add/sub/two.mpg")}},
        {{Temp("add/one.mpg")}, Temp("add"), {Temp("add/one.mpg")}},
    };
    std::vector<std::string> want = state.list.entries.Entries();
    for (const Case& c : cases) {
        std::string start;
        // Replaces the dialog. It records the folder it was offered and returns the case's choice;
        // the lambda is rebuilt each round so it refers to that round's case.
        editor->chooseFilesToAdd = [&](const std::string& folder) {
            start = folder;
            return c.chosen;
        };
        Press("add");
        // Appended in the order chosen, with a chosen folder expanded to the media files inside
        // it.
        want.insert(want.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(start, c.startsIn);
        EXPECT_EQ(state.list.entries.Entries(), want);
    }
    // One old entry plus x.MP3, two.mpg and one.mpg makes four lines.
    EXPECT_EQ(Lines()[3].substr(0, 6), " 0004 ");
    EXPECT_TRUE(port.commands.empty()); // nothing stopped, nothing opened
}

TEST_F(EditorTest, SelectingALineShowsItsFolderWhereTheLoadDialogStarts)
{
    const std::string in = Make("films/2023/a.mpg");
    // An empty list file, whose folder is where the first load dialog starts.
    state.settings.editorListPath = Make("lists/mine.hen", "");
    Make("played/last.mpg");
    state.settings.currentFolder = Temp("played/");
    OpenEditor({"/nowhere/else/b.mpg", in}, 0);
    std::string start;
    editor->chooseListToLoad = [&](const std::string& folder) {
        start = folder;
        // An empty name means the dialog was cancelled.
        return std::string();
    };
    Press("load");
    // With no line selected, the load dialog starts in the folder of the last list file, passed
    // through WorkingFolder.
    EXPECT_EQ(start, WorkingFolder(Temp("lists")));
    Select({2});
    // The folder line shows the selected entry's folder with a trailing slash; the load dialog
    // below is given the same folder without it.
    EXPECT_EQ(editor->FolderLine()->text().toStdString(), Temp("films/2023/"));
    Press("load");
    EXPECT_EQ(start, Temp("films/2023"));
    EXPECT_EQ(state.list.playListCount(), 2); // cancelled: nothing changes
}

TEST_F(EditorTest, SavedListsLoadBackByteForByte)
{
    // Paths with a space and a multi-byte name, so the bytes saved must match exactly.
    const std::vector<std::string> paths = {"/m/c/a b.mpg", "/m/a/\xe6\x97\xa5.mp3", "/m/b/x.avi"};
    // Every line ends in "\r\n", the last one included.
    const std::string bytes = "/m/c/a b.mpg\r\n/m/a/\xe6\x97\xa5.mp3\r\n/m/b/x.avi\r\n";
    state.settings.editorListPath = Temp("gone/old.hen");
    OpenEditor(paths, 2);
    // A name with no suffix gets ".hen" added; names already ending in a list suffix, upper-case
    // included, are kept as given.
    for (const char* name : {"plain", "list.m3u", "list.HEN", "list.m3u8"}) {
        SCOPED_TRACE(name);
        std::string saveStart;
        editor->chooseListToSave = [&](const std::string& folder) {
            saveStart = folder;
            return Temp(name);
        };
        const std::string lastList = state.settings.editorListPath;
        Press("save");
        // Each save starts in the folder of the list last saved or loaded; in the first round that
        // is the folder named by the setting.
        EXPECT_EQ(saveStart, WorkingFolder(lastList.substr(0, lastList.rfind('/'))));
        const std::string saved = std::string(name) == "plain" ? Temp("plain.hen") : Temp(name);
        EXPECT_EQ(Bytes(saved), bytes);
        EXPECT_EQ(state.settings.editorListPath, saved);

        Press("new");
        EXPECT_EQ(state.list.playListCount(), 0);
        // Returns a reference to `saved`, which lives until the end of the round, longer than the
        // press that uses it.
        editor->chooseListToLoad = [&](const std::string&) -> const std::string& { return saved; };
        // Set on purpose, so the check below shows that loading resets the mark to -1.
        state.editor.editorMarker = 2;
        Press("load");
        EXPECT_EQ(state.list.entries.Entries(), paths);
        EXPECT_EQ(state.editor.editorMarker, -1); // no line of the new list is marked
        EXPECT_EQ(state.list.playListCount(), 3);
        EXPECT_EQ(Lines()[0], " 0001 a b.mpg");
        EXPECT_EQ(editor->FolderLine()->text().toStdString(), saved);
    }
}

TEST_F(EditorTest, TheFileDialogsOfferListFilesFromTheLastListsFolder)
{
    state.settings.editorListPath = Make("lists/old.hen", "");
    OpenEditor({"/m/a/one.mpg"}, 0);
    struct Seen {
        QStringList filters;
        QString suffix, folder;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        bool asksBeforeReplacing = false;
    } seen;
    // Polls every ten milliseconds until a file dialog is modal, then records what it offers and
    // answers it; the later load dialog overwrites what the save dialog left in `seen`.
    QTimer answer; // answers the dialog as soon as it shows: "new" in the folder it shows
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Overwrite confirmation is on unless DontConfirmOverwrite is set, so
            // asksBeforeReplacing is that flag inverted.
            seen = {dialog->nameFilters(), dialog->defaultSuffix(),
                    dialog->directory().absolutePath(), dialog->acceptMode(),
                    !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
            if (dialog->acceptMode() == QFileDialog::AcceptSave) {
                // Typed into the name field: selectFile leaves the field alone
                // once it has the focus, which a busy machine may give it first.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(QStringLiteral("new"));
                // Accepted through the meta-object call, as if the dialog's own button had been
                // pressed.
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                dialog->reject();
            }
        }
    });
    answer.start(10);
    Press("save");
    EXPECT_EQ(seen.filters, QStringList{"Select List File (*.hen *.m3u)"});
    EXPECT_EQ(seen.suffix, "hen");
    EXPECT_EQ(seen.folder.toStdString(), Temp("lists"));
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
    EXPECT_TRUE(seen.asksBeforeReplacing);
    // The default suffix turned the typed "new" into new.hen, in the folder the dialog showed.
    EXPECT_EQ(Bytes(Temp("lists/new.hen")), "/m/a/one.mpg\r\n");

    Press("load");
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
    // Lists of other players load too; saving stays with the player's own.
    EXPECT_EQ(seen.filters, QStringList{"Select List File (*.hen *.m3u *.m3u8 *.pls *.xspf)"});
    EXPECT_EQ(seen.folder.toStdString(), Temp("lists"));
    EXPECT_EQ(state.list.playListCount(), 1);
}

TEST_F(EditorTest, LoadingTakesWhatItCanAndKeepsTheListWhenNothingCanBeRead)
{
    // An extended M3U with directive lines, a relative name, a path starting with "//", and a last
    // line with no line end.
    const std::string m3u = Make("ext.m3u", "#EXTM3U\n#EXTINF:12,Song\n/m/a/song.mp3\nsong2.mp3\r\n"
                                            "//srv/x.mp3\r\n/m/b/last.mp3");
    // A folder named like a list file, which cannot be read as one.
    Make("folder.hen/inside.mpg");
    const std::string other = Make("other.txt", "/m/a/x.mpg\r\n");
    OpenEditor(kTen, 0);
    std::string choice;
    editor->chooseListToLoad = [&](const std::string&) { return choice; };
    for (const std::string& unreadable : {Temp("missing.hen"), Temp("folder.hen"), other}) {
        choice = unreadable;
        Press("load");
        // Each unreadable choice leaves the ten entries as they were.
        EXPECT_EQ(state.list.playListCount(), 10) << unreadable;
    }
    choice = m3u;
    Press("load");
    // The directive lines and the "//srv" line are left out. The relative name is resolved against
    // the list's own folder, and the unterminated last line is kept.
    EXPECT_EQ(state.list.entries.Entries(),
              (std::vector<std::string>{"/m/a/song.mp3", Temp("song2.mp3"), "/m/b/last.mp3"}));
    // emptyList is only filled when a load yields nothing; this load yielded three entries.
    EXPECT_FALSE(state.list.emptyList.has_value());

    // A list of another player that gives nothing to play: the list is
    // empty, and the title line is asked to say why.
    choice = Make("radio.pls", "[playlist]\nFile1=http://radio.example/s\n");
    Press("load");
    EXPECT_EQ(state.list.playListCount(), 0);
    ASSERT_TRUE(state.list.emptyList.has_value());
    EXPECT_EQ(state.list.emptyList->path, choice);
    EXPECT_EQ(DescribeTally(state.list.emptyList->tally), "1 entry: 1 URL skipped");
}

TEST_F(EditorTest, AFailedSaveIsReportedAndLeavesTheOldFileWhole)
{
    const std::string old = Make("keep.hen", "/m/old.mpg\r\n");
    OpenEditor(kTen, 0);
    editor->chooseListToSave = [&](const std::string&) -> const std::string& { return old; };
    QString shown;
    editor->showFailure = [&](const QString& message) { shown = message; };
    // A disk that fills up after a few bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // Sixteen bytes is fewer than the ten entries need, so the write must fail partway through.
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    Press("save");
    // Restored straight after the press, so the checks below can read files normally.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(Bytes(old), "/m/old.mpg\r\n");
    EXPECT_TRUE(shown.contains(QString::fromStdString(old))) << shown.toStdString();
    // Only keep.hen matches keep.hen*, so the failed save left no other file beside it.
    EXPECT_EQ(QDir(home.path()).entryList({"keep.hen*"}, QDir::Files), QStringList{"keep.hen"});
}

// Lines saved under the name of another player's format would load back as
// nothing, and would replace that player's list: such a name is refused,
// said, and nothing is written.
TEST_F(EditorTest, ASaveUnderANameNotReadAsLinesIsRefusedAndWritesNothing)
{
    // An existing file in another player's format, so the check at the end shows it was not
    // touched.
    const std::string vlc = Make("vlc.xspf", "<playlist version=\"1\"/>");
    state.settings.editorListPath = Temp("mine.hen");
    OpenEditor(kTen, 0);
    // The xspf and PLS names are refused whatever their case, as is a plain .txt name.
    for (const std::string& name : {vlc, Temp("radio.PLS"), Temp("notes.txt")}) {
        SCOPED_TRACE(name);
        const bool existed = QFileInfo::exists(QString::fromStdString(name));
        editor->chooseListToSave = [&](const std::string&) { return name; };
        QString shown;
        editor->showFailure = [&](const QString& message) { shown = message; };
        Press("save");
        EXPECT_TRUE(shown.contains(QString::fromStdString(name))) << shown.toStdString();
        // A name that did not exist still does not; one that existed is still there.
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(name)), existed);
        // A refused save does not change the remembered list path.
        EXPECT_EQ(state.settings.editorListPath, Temp("mine.hen"));
        EXPECT_EQ(state.list.playListCount(), 10);
    }
    EXPECT_EQ(Bytes(vlc), "<playlist version=\"1\"/>");
}

// The player quits (a signal, the session ending) while the editor waits on
// a window of its own: its file dialog, or the message of a failed save.
// The quit ends them and the editor; nothing is touched once it is gone.
TEST_F(EditorTest, AQuitWhileTheEditorWaitsOnADialogEndsBoth)
{
    // Runs once with the file dialog as the waiting window, and once with the message shown after
    // a failed save.
    for (const bool failedSave : {false, true}) {
        SCOPED_TRACE(failedSave ? "the failed save's message" : "the file dialog");
        OpenEditor(kTen, 0);
        if (failedSave)
            editor->chooseListToSave = [&](const std::string&) {
                // A folder that does not exist, so the save fails and its message window is the
                // one that waits.
                return Temp("no such folder/list.hen");
            };
        bool seen = false;
        QTimer quit; // the quit comes while the dialog is up, on the tick
        // Fires inside the dialog's own event loop. It sets the quit request and runs a main tick
        // from there, only once per round.
        QObject::connect(&quit, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || seen)
                return;
            seen = true;
            state.requests.shared.quit = true;
            MainTick();
        });
        quit.start(10);
        // Returns only after the quit has ended the dialog.
        Press("save");
        EXPECT_TRUE(seen);
        EXPECT_EQ(window->Windows().Editor(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Flushes the deletions the quit caused before the old window is replaced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A new bar for the next round, as a new run would have.
        window = std::make_unique<MainWindow>(state, port, keys, waveOut,
                                              std::vector<std::string>{"quenby"});
        window->Tick().Timer()->stop();
        window->InitDialog();
        // Reset so the next call runs start-up again on the new window, as SetUp's first tick did.
        state.tick.firstTickDone = false;
        window->Tick().OnTimer();
    }
}

// What is typed into the editor's file dialog (a list's name) is for the
// dialog, not the player: no play/pause, no picture size, then or later.
TEST_F(EditorTest, KeysTypedIntoTheFileDialogAreNotThePlayers)
{
    // Keys are read through keys.Install here, so keys typed into the dialog could reach the
    // player if nothing kept them away.
    keys.Install();
    OpenEditor(kTen, 0);
    // The media is set up as open and playing with a long length, so Space or X would have
    // something to act on.
    state.transport.mediaClosed = false;
    state.transport.paused = false;
    state.media.lengthMs = state.media.lengthFrames = 1000000;
    const int sizeIndex = state.settings.videoSizeIndex;
    bool typed = false;
    QTimer type;
    QObject::connect(&type, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || typed)
            return;
        typed = true;
        // The keys go to the widget holding the dialog's focus, usually its name field, or to the
        // dialog itself if none does.
        QWidget* field = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(field, Qt::Key_Space);
        QTest::keyClick(field, Qt::Key_X);
        // Two main ticks while the dialog is still up, where a key the player had taken would
        // show.
        MainTick();
        MainTick();
        dialog->reject();
    });
    type.start(10);
    Press("save");
    ASSERT_TRUE(typed);
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
    EXPECT_EQ(state.settings.videoSizeIndex, sizeIndex);
    // One more tick after the dialog has gone, so a key held back until then would also show.
    MainTick();
    EXPECT_EQ(state.requests.shared.action, Action::kNone);
    EXPECT_EQ(state.settings.videoSizeIndex, sizeIndex);
}

} // namespace
