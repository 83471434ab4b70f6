// Drops on the control bar and its FILE control, through the window itself.
#include "app/main_window.h"
#include "app/qt_translations.h"
#include "platform/key_state.h"
#include "platform/wave_out.h"
#include "support/player_home.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The open-file dialog answers what the test chose.
class ChoosingWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    // Returned by the overridden chooser; cleared, it answers as a cancelled dialog does.
    std::string choice;
    // Counts calls to the override, which tells pressing the control apart from releasing it.
    int asked = 0;

    // Calls the base class chooser, which shows the real file dialog and bypasses the override.
    std::string ChooseWithTheDialog() { return MainWindow::ChooseFileToOpen(); }

protected:
    std::string ChooseFileToOpen() override
    {
        ++asked;
        return choice;
    }
};

struct ListCommandsTest : PlayerHome {
    std::unique_ptr<ChoosingWindow> window;

    void SetUp() override
    {
        PlayerHome::SetUp();
        port.replies["status movie time format"] = "milliseconds";
        state.settings.playAtStart = false;
        // The window takes the fixture's state, port, keys and volume, so TearDown destroys it
        // before PlayerHome tears those down.
        window = std::make_unique<ChoosingWindow>(state, port, keys, waveOut,
                                                  std::vector<std::string>{"quenby"});
        // The tick timer is stopped so the test drives ticks itself; after InitDialog, one OnTimer
        // call runs the start-up tick.
        window->Tick().Timer()->stop();
        window->InitDialog();
        window->Tick().OnTimer(); // start-up
    }
    void TearDown() override
    {
        window.reset();
        PlayerHome::TearDown();
    }

    std::string Make(const std::string& relative)
    {
        const std::string path = home.path().toStdString() + "/" + relative;
        // The parent folders are made first, since ofstream does not create them.
        QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
        std::ofstream(path) << "media";
        return path;
    }
    void DropOnBar(const std::vector<std::string>& paths)
    {
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const std::string& p : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
        mime->setUrls(urls);
        // A drop reaches only the window that accepted the drag entering it.
        QDragEnterEvent enter(QPoint(100, 40), Qt::CopyAction, mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(QPointF(100, 40), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
        // The events do not own the mime data, so it is deleted after both have been sent.
        delete mime;
    }
    std::string LastOpen() const
    {
        std::string last;
        for (const std::string& c : port.commands)
            if (c.rfind("open ", 0) == 0)
                last = c;
        return last;
    }
};

TEST_F(ListCommandsTest, ADroppedFolderReplacesTheListAndPlaysItsFirstFile)
{
    // a comes first although T is below o in byte value, so names are not ordered by bytes. The
    // upper-case MPG still counts as media, while notes.txt is left out.
    const std::string b = Make("drop/Two/b.MPG"), a = Make("drop/one/a.avi");
    Make("drop/notes.txt");
    DropOnBar({home.path().toStdString() + "/drop"});
    // The list fills after the drop returns, so the test waits for it.
    ASSERT_TRUE(WaitFor([&] { return window->List().Count() == 2; }));
    EXPECT_EQ(window->List().Entries(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(LastOpen(), "open \"" + a + "\" type mpegvideo alias movie");
    // Loading is over, so the busy count is back to 0.
    EXPECT_EQ(state.tick.loadBusy, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // the busy cursor is gone
}

TEST_F(ListCommandsTest, DroppedNamesKeepTheirBytes)
{
    // A Shift JIS name (not UTF-8) with a blank and a percent sign, dropped
    // as the file manager sends it: percent-encoded.
    const std::string name = "a b%\x82\xa0.mp3";
    const std::string path = Make(name);
    auto* mime = new QMimeData;
    // Every byte except / is escaped.
    const QByteArray encoded = QByteArray::fromStdString(path).toPercentEncoding("/");
    // The second URL is not a local file and stays out of the list, hence a count of 1.
    mime->setData("text/uri-list", "file://" + encoded + "\r\nhttp://example.com/x.mp3\r\n");
    QDragEnterEvent enter(QPoint(100, 40), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    QDropEvent drop(QPointF(100, 40), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    delete mime;
    ASSERT_TRUE(WaitFor([&] { return window->List().Count() == 1; }));
    EXPECT_EQ(window->List().At(0), path);
    EXPECT_EQ(LastOpen(), "open \"" + path + "\" type mpegvideo alias movie");
    std::remove(path.c_str()); // QTemporaryDir cannot remove a name that is not UTF-8
}

TEST_F(ListCommandsTest, DropsWaitForABusyPlayerAndTheEditor)
{
    const std::string a = Make("a.mpg");
    for (int busy : {0, 1}) {
        // Busy with the editor closed, then idle with the editor open: the drop is refused either
        // way.
        state.tick.loadBusy = busy;
        state.windows.playListEditorOpen = 1 - busy;
        DropOnBar({a});
        // Lets any queued work from the drop run before the count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->List().Count(), 0);
    }
}

TEST_F(ListCommandsTest, FileControlOpensTheDialogOnRelease)
{
    const std::string a = Make("chosen.mpg");
    window->choice = a;
    const QPoint file(12 + 196 + 10, 19 + 10);
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, file);
    EXPECT_EQ(window->asked, 0);
    // Pressing only sets the FILE control's lit count to 1; the dialog waits for the release.
    EXPECT_EQ(state.bar.buttonLitTicks[14], 1);
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, file);
    EXPECT_EQ(window->asked, 1);
    EXPECT_EQ(window->List().Entries(), std::vector<std::string>{a});
    EXPECT_EQ(LastOpen(), "open \"" + a + "\" type mpegvideo alias movie");

    // Cancelled: nothing changes.
    window->choice.clear();
    port.commands.clear();
    window->OpenFile();
    // With the choice cleared, the list keeps its entry and no command is sent.
    EXPECT_EQ(window->List().Entries(), std::vector<std::string>{a});
    EXPECT_TRUE(port.commands.empty());
}

// Where the dialog starts, one showing after another; each is answered by
// going to `goTo` (when given) and cancelling.
TEST_F(ListCommandsTest, TheFileDialogStartsOnMediaInTheLastFolderUsed)
{
    const auto folderOf = [](const std::string& path) { return path.substr(0, path.rfind('/')); };
    const std::string last = Make("films/2023/gone/x.mpg");
    // deepest is the films/2023 folder; gone is removed below, so the dialog has to fall back to
    // the nearest folder that still exists.
    const std::string deepest = last.substr(0, last.rfind("/gone/"));
    QDir(QString::fromStdString(deepest + "/gone")).removeRecursively();
    const std::string music = folderOf(Make("music/a.mp3"));
    const std::string other = folderOf(Make("other/b.mp3"));
    const struct {
        const char* name;
        std::optional<std::string> lastEntry; // currentFolder now, when it changes
        std::string shows, goTo;
    } cases[] = {
        {"nothing opened yet: home, not where the player started", "",
         QDir::homePath().toStdString(), music},
        {"where it was left", std::nullopt, music, ""},
        {"an entry opened since: the deepest folder left of it", deepest + "/gone/", deepest,
         other},
        {"where it was left again", std::nullopt, other, ""},
        {"an entry opened in another folder since", music + "/", music, ""},
    };
    for (const auto& c : cases) {
        // Only cases with a lastEntry change currentFolder; the others check that the folder
        // reached in the previous dialog was kept.
        if (c.lastEntry)
            state.settings.currentFolder = *c.lastEntry;
        QString shown, filter;
        QTimer closer; // answers the dialog as soon as it shows
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // Fires every 10 ms until a file dialog is the active modal widget. It then records
            // where the dialog starts and its filter, moves the dialog when goTo is given, and
            // rejects it.
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->directory().absolutePath();
                filter = dialog->selectedNameFilter();
                if (!c.goTo.empty())
                    dialog->setDirectory(QString::fromStdString(c.goTo));
                dialog->reject();
            }
        });
        closer.start(10);
        // A rejected dialog yields an empty choice.
        EXPECT_EQ(window->ChooseWithTheDialog(), "") << c.name;
        EXPECT_EQ(shown.toStdString(), c.shows) << c.name;
        EXPECT_TRUE(filter.startsWith("Media (*.")) << c.name << ": " << filter.toStdString();
    }
}

// Qt's own texts in the dialogs are Japanese, as the rest of the interface.
TEST_F(ListCommandsTest, QtsOwnTextsAreJapanese)
{
    // Installing must succeed; each text is then looked up in the QFileDialog context.
    ASSERT_TRUE(InstallQtTranslations(*QCoreApplication::instance()));
    for (const char* text : {"Look in:", "File &name:", "Files of type:"}) {
        const QString shown = QCoreApplication::translate("QFileDialog", text);
        // A character above U+3000 shows that the text was translated rather than left in English.
        EXPECT_TRUE(
            std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.unicode() > 0x3000; }))
            << text << " shows " << shown.toStdString();
    }
}

} // namespace
