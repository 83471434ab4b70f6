// Replacing the play list by a drop or by the open-file dialog.
#include "playback/empty_list_notice.h"
#include "playback/replace_list.h"
#include "support/recording_device.h"
#include "support/wait_for.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The file the last "open" sent named; empty when none was sent.
std::string LastOpened(const std::vector<std::string>& commands)
{
    std::string last;
    for (const std::string& c : commands)
        if (c.rfind("open \"", 0) == 0)
            last = c.substr(6, c.find('"', 6) - 6);
    return last;
}

struct ReplaceListTest : RecordingDevice<> {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        list.AddSorted("/old/entry.mpg");
        state.list.currentIndex = 0;
        state.transport.paused = true;
        state.list.selectionPending = true;
    }
    std::string Opened() const { return LastOpened(port.commands); }
    void Drop(const std::vector<std::string>& items)
    {
        TakeDroppedItems(state, device, host, items);
    }
};

TEST_F(ReplaceListTest, DroppedTreeListsItsMediaFilesInPathOrderAndPlaysTheFirst)
{
    MakeFile("tree/Sub/b.MPG");
    MakeFile("tree/sub2/deeper/a.avi");
    MakeFile("tree/A.mp3");
    MakeFile("tree/x.txt");
    state.settings.randomMode = false;
    Drop({Path("tree")});
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{Path("tree/A.mp3"), Path("tree/Sub/b.MPG"),
                                                        Path("tree/sub2/deeper/a.avi")}));
    EXPECT_EQ(state.list.playListCount(), 3);
    EXPECT_EQ(Opened(), Path("tree/A.mp3"));
    EXPECT_EQ(state.list.currentIndex, 0);
    EXPECT_EQ(state.list.selectionPending, 0);
    EXPECT_EQ(state.tick.loadBusy, 0);
    EXPECT_EQ(state.list.shuffleCount, 3);
    EXPECT_EQ(port.commands.back(), "host: focus");
}

TEST_F(ReplaceListTest, DropVariants)
{
    const std::string picture = MakeFile("cover.jpg");
    const std::string media = MakeFile("song.mp3");
    const std::string other = MakeFile("other.wav");
    const std::string list1 = MakeFile("one.hen", media + "\r\n");
    const std::string list2 = MakeFile("two.M3U", other + "\r\n" + media + "\r\n");
    const std::string emptyFolder = Path("empty");
    QDir().mkpath(QString::fromStdString(emptyFolder));

    const struct {
        const char* what;
        std::vector<std::string> dropped;
        std::vector<std::string> entries;
    } cases[] = {
        {"one file of another type is played as it is", {picture}, {picture}},
        {"with a media file only the media file", {picture, media}, {media}},
        {"a list file is read in file order", {list2}, {other, media}},
        {"of two list files the last", {list1, list2}, {other, media}},
        {"a list file beside media files is ignored", {list1, media}, {media}},
        {"an empty folder becomes the only entry", {emptyFolder}, {emptyFolder}},
    };
    for (const auto& c : cases) {
        port.commands.clear();
        Drop(c.dropped);
        EXPECT_EQ(list.Entries(), c.entries) << c.what;
        EXPECT_EQ(state.list.playListCount(), static_cast<int>(c.entries.size())) << c.what;
        EXPECT_EQ(state.tick.loadBusy, 0);
        EXPECT_EQ(state.transport.paused, 0);
    }
}

TEST_F(ReplaceListTest, DropClosesThePlayingFileFirst)
{
    const std::string media = MakeFile("song.mp3");
    state.transport.mediaClosed = false;
    state.transport.abRepeatState = AbRepeat::kLooping;
    Drop({media});
    const auto open = std::find_if(port.commands.begin(), port.commands.end(),
                                   [](const std::string& c) { return c.rfind("open ", 0) == 0; });
    ASSERT_NE(open, port.commands.end());
    EXPECT_EQ(port.commands.front(), "close movie");
    EXPECT_EQ(state.transport.abRepeatState, AbRepeat::kOff);
}

TEST_F(ReplaceListTest, ListWithoutUsableLinesLeavesAQuietPlayer)
{
    const std::string useless =
        MakeFile("notes.hen", "# just words\r\n//server/share/x.mpg\r\n\r\n");
    Drop({useless});
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(state.list.playListCount(), 0);
    EXPECT_EQ(Opened(), "");
    EXPECT_EQ(state.transport.mediaClosed, 1);
    EXPECT_EQ(state.tick.loadBusy, 0);
}

TEST_F(ReplaceListTest, ChosenFileOrListReplacesTheList)
{
    const std::string a = MakeFile("a.mpg");
    const std::string b = MakeFile("b.mpg");
    TakeChosenFile(state, device, host, MakeFile("chosen.hen", b + "\r\n" + a + "\r\n"));
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{b, a}));
    EXPECT_EQ(Opened(), b);
    EXPECT_EQ(state.tick.loadBusy, 0);

    port.commands.clear();
    TakeChosenFile(state, device, host, a);
    EXPECT_EQ(list.Entries(), std::vector<std::string>{a});
    EXPECT_EQ(port.commands.front(), "close movie");
    EXPECT_EQ(Opened(), a);
}

// The title lines a test sees printed.
struct TitleHost : QuietHost {
    using QuietHost::QuietHost;
    std::vector<std::string> titles;
    void RenderTitleText(const std::string& line1, const std::string&) override
    {
        titles.push_back(line1);
    }
};

struct EmptyListTest : RecordingDevice<TitleHost> {
    std::string Opened() const { return LastOpened(port.commands); }
    void Drop(const std::vector<std::string>& items)
    {
        TakeDroppedItems(state, device, host, items);
    }
};

// A list file of a drop or of the file dialog that gives nothing says so on
// the title line, which scrolls; the next entry opened takes its place.
TEST_F(EmptyListTest, AListOfNothingToPlaySaysSoOnTheTitleLine)
{
    const std::string radio =
        MakeFile("radio.xspf", "<playlist><trackList><track><location>http://a/s"
                               "</location></track><track/></trackList></playlist>");
    TakeDroppedItems(state, device, host, {radio});
    ASSERT_TRUE(state.list.emptyList.has_value());
    EXPECT_EQ(state.list.emptyList->path, radio);
    EXPECT_TRUE(host.titles.empty()); // the tick shows it
    ShowEmptyListStep(state, host);
    EXPECT_EQ(host.titles,
              std::vector<std::string>{
                  " 再生できる項目がありません  radio.xspf  2トラック: URL 1、場所なし 1 |"});
    EXPECT_FALSE(state.list.emptyList.has_value());
    EXPECT_TRUE(state.bar.emptyListShown);
    EXPECT_FALSE(state.bar.titleScrollStarted);

    // An entry that opens ends it.
    const std::string a = MakeFile("a.mpg");
    TakeChosenFile(state, device, host, MakeFile("good.m3u", "a.mpg\n"));
    EXPECT_EQ(list.Entries(), std::vector<std::string>{a});
    EXPECT_FALSE(state.list.emptyList.has_value());
    EXPECT_FALSE(state.bar.emptyListShown);

    // Through the file dialog the same, but the list there stays as it was
    // (a file that cannot be read is one that gives nothing too); once the
    // notice has passed by, the file's own title comes back.
    host.titles.clear();
    state.media.lengthMs = 61000;
    TakeChosenFile(state, device, host, Path("gone.pls"));
    ASSERT_TRUE(state.list.emptyList.has_value());
    EXPECT_EQ(list.Entries(), std::vector<std::string>{a});
    ShowEmptyListStep(state, host);
    EXPECT_TRUE(state.bar.emptyListShown);
    state.bar.emptyListShown = false;
    state.bar.titleRestorePending = true; // the marquee's pass ended
    ShowEmptyListStep(state, host);
    EXPECT_EQ(host.titles,
              (std::vector<std::string>{" 再生できる項目がありません  gone.pls  読み込めません |",
                                        " a.mpg  <0:01:01> |"}));

    // Entries put in the list before the tick came to it have their own
    // title: the request goes without showing.
    host.titles.clear();
    Drop({MakeFile("empty.m3u8", "")});
    ASSERT_TRUE(state.list.emptyList.has_value());
    EXPECT_EQ(list.Count(), 0);
    list.Insert(0, a);
    ShowEmptyListStep(state, host);
    EXPECT_TRUE(host.titles.empty());
    EXPECT_FALSE(state.list.emptyList.has_value());
}

// Where the device opens ahead (the real one), a list file chosen is read
// off the bar's thread: the list and the file playing stay until it is in,
// then it replaces them; one that gives nothing leaves them as they were.
TEST_F(EmptyListTest, AChosenListIsReadAsideAndReplacesTheListOnceIn)
{
    port.opensAhead = true;
    const std::string a = MakeFile("a.mpg");
    const std::string b = MakeFile("b.mpg");
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> after;
    } cases[] = {
        {"good.m3u", "b.mpg\na.mpg\n", {b, a}},
        {"nothing.m3u", "http://radio/\n", {"/old/entry.mpg"}},
        {"gone.xspf", "", {"/old/entry.mpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        list.AddSorted("/old/entry.mpg");
        port.commands.clear();
        const std::string path = c.text.empty() ? Path(c.name) : MakeFile(c.name, c.text);
        TakeChosenFile(state, device, host, path);
        EXPECT_EQ(list.Entries(), std::vector<std::string>{"/old/entry.mpg"});
        EXPECT_TRUE(port.commands.empty()) << "the device was touched before the list was read";
        ASSERT_TRUE(state.reads.listFile);
        ASSERT_TRUE(WaitFor([&] { return state.reads.listFile->Ready(); }));
        TakeListFileStep(state, device, host);
        EXPECT_FALSE(state.reads.listFile);
        EXPECT_EQ(list.Entries(), c.after);
        EXPECT_EQ(state.list.emptyList.has_value(), c.after.size() == 1);
        if (c.after.size() == 2) {
            // The open finishes once the file's tags are read too.
            ASSERT_TRUE(WaitFor([&] {
                ContinueOpen(state, device, host);
                return !state.tick.openPending;
            }));
            EXPECT_EQ(Opened(), b);
        } else {
            EXPECT_EQ(Opened(), "");
        }
        state.list.emptyList.reset();
    }
    // A second choice while the first is read: the second counts. The
    // play list editor opened meanwhile holds it off until it closes.
    TakeChosenFile(state, device, host, Path("good.m3u"));
    TakeChosenFile(state, device, host, MakeFile("one.m3u", "a.mpg\n"));
    ASSERT_TRUE(WaitFor([&] { return state.reads.listFile->Ready(); }));
    state.windows.playListEditorOpen = true;
    TakeListFileStep(state, device, host);
    EXPECT_EQ(list.Entries(), std::vector<std::string>{"/old/entry.mpg"});
    state.windows.playListEditorOpen = false;
    TakeListFileStep(state, device, host);
    EXPECT_EQ(list.Entries(), std::vector<std::string>{a});
}

TEST_F(ReplaceListTest, RandomModeStartsAtTheFirstOfTheNewOrder)
{
    for (const char* name : {"1.mpg", "2.mpg", "3.mpg", "4.mpg"})
        MakeFile(std::string("r/") + name);
    state.settings.randomMode = true;
    state.list.currentIndex = 3;
    Drop({Path("r")});
    ASSERT_EQ(state.list.shuffleOrder.size(), 4u);
    EXPECT_EQ(state.list.currentIndex, state.list.shuffleOrder[0]);
    EXPECT_EQ(state.list.shufflePos, 0); // the index before the rebuild: the drop set 0
    EXPECT_EQ(Opened(), Path("r/" + std::to_string(state.list.shuffleOrder[0] + 1) + ".mpg"));
}

} // namespace
