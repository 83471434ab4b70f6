#include "playback/replace_list.h"

#include "playlist/dropped_items.h"
#include "playlist/list_file.h"
#include "playlist/list_reading.h"
#include "playlist/play_list.h"
#include "playlist/shuffle.h"

#include <utility>

void TakeDroppedItems(PlayerState& s, MediaDevice& device, OpenHost& host,
                      const std::vector<std::string>& items)
{
    s.tick.loadBusy = true;
    s.list.selectionPending = false;
    s.list.currentIndex = 0;
    if (s.transport.paused)
        s.transport.paused = false;
    device.Close();
    s.reads.listFile.reset(); // the drop comes after a list still being read
    s.list.emptyList = ListDroppedItems(s.list.entries, items);

    s.list.currentIndex = 0;
    device.CloseMovie();
    s.tick.loadBusy = false;
    s.bar.seekDrag = KnobDrag::kNone;
    s.transport.position = 0;
    RebuildShuffle(s);
    OpenCurrentEntry(s, device, host);
    device.AfterOpen([&host] { host.FocusControlTarget(); });
}

namespace {
// The list replaced by list (the chosen file, or what a list file held),
// and its first entry opened.
void ReplaceAndOpen(PlayerState& s, MediaDevice& device, OpenHost& host, PlayList list)
{
    s.tick.loadBusy = true;
    device.CloseMovie();
    s.transport.mediaClosed = false;
    s.list.entries = std::move(list);
    s.list.emptyList.reset();
    s.list.currentIndex = 0;
    RebuildShuffle(s);
    OpenCurrentEntry(s, device, host);
    device.AfterOpen([&s] { s.tick.loadBusy = false; });
}

void TakeListReading(PlayerState& s, MediaDevice& device, OpenHost& host, ListReading reading)
{
    if (reading.taken > 0) {
        ReplaceAndOpen(s, device, host, std::move(reading.list));
        return;
    }
    // Nothing to play in it: what the user had stays, and the title line
    // says why.
    reading.empty.listKept = s.list.playListCount() > 0;
    s.list.emptyList = std::move(reading.empty);
}
} // namespace

void TakeChosenFile(PlayerState& s, MediaDevice& device, OpenHost& host, const std::string& path)
{
    // What was chosen last counts: a list still being read is let go.
    s.reads.listFile.reset();
    if (!IsListFileName(path)) {
        PlayList list;
        list.AddSorted(path);
        ReplaceAndOpen(s, device, host, std::move(list));
        return;
    }
    if (!device.OpensAhead()) {
        TakeListReading(s, device, host, ReadListReading(path));
        return;
    }
    s.reads.listFile =
        std::make_shared<BackgroundRead<ListReading>>([path] { return ReadListReading(path); });
}

void TakeListFileStep(PlayerState& s, MediaDevice& device, OpenHost& host)
{
    // The play list editor holds the list while it is open: the list read
    // waits for it to close.
    if (!s.reads.listFile || !s.reads.listFile->Ready() || s.windows.playListEditorOpen)
        return;
    const std::shared_ptr<BackgroundRead<ListReading>> read = std::move(s.reads.listFile);
    TakeListReading(s, device, host, read->Take());
}
