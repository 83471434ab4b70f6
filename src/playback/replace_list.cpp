#include "playback/replace_list.h"

#include "playlist/dropped_items.h"
#include "playlist/list_file.h"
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

void TakeChosenFile(PlayerState& s, MediaDevice& device, OpenHost& host, const std::string& path)
{
    s.tick.loadBusy = true;
    device.CloseMovie();
    s.transport.mediaClosed = false;
    PlayList& list = s.list.entries;
    list.Clear();

    s.list.emptyList.reset();
    if (IsListFileName(path)) {
        EmptyList empty{path, {}};
        if (ReadListFile(path, list, empty.tally) == 0)
            s.list.emptyList = std::move(empty);
    } else {
        list.AddSorted(path);
    }

    s.list.currentIndex = 0;
    RebuildShuffle(s);
    OpenCurrentEntry(s, device, host);
    device.AfterOpen([&s] { s.tick.loadBusy = false; });
}
