#include "playback/replace_list.h"

#include "playlist/folder_scan.h"
#include "playlist/list_file.h"
#include "playlist/play_list.h"
#include "playlist/shuffle.h"

void TakeDroppedItems(PlayerState& s, MediaDevice& device, PlayList& list, OpenHost& host,
                      const std::vector<std::string>& items)
{
    s.loadBusy = 1;
    s.selectionPending = 0;
    s.currentIndex = 0;
    if (s.paused == 1)
        s.paused = 0;
    device.Close();
    list.Clear();

    for (const std::string& item : items)
        ScanItem(item, list);
    s.playListCount = list.Count();

    if (s.playListCount == 0 && !items.empty()) {
        const std::string& last = items.back();
        if (IsListFileName(last))
            ReadListFile(last, list);
        else
            list.AddSorted(last); // whatever it is; opening it tells
        s.playListCount = list.Count();
    }

    s.currentIndex = 0;
    device.CloseMovie();
    s.loadBusy = 0;
    s.seekDrag = 0;
    s.position = 0;
    RebuildShuffle(s);
    OpenCurrentEntry(s, device, list, host);
    host.FocusControlTarget();
}

void TakeChosenFile(PlayerState& s, MediaDevice& device, PlayList& list, OpenHost& host,
                    const std::string& path)
{
    s.loadBusy = 1;
    device.CloseMovie();
    s.mediaClosed = 0;
    list.Clear();

    if (IsListFileName(path))
        ReadListFile(path, list);
    else
        list.AddSorted(path);

    s.playListCount = list.Count();
    s.currentIndex = 0;
    RebuildShuffle(s);
    OpenCurrentEntry(s, device, list, host);
    s.loadBusy = 0;
}
