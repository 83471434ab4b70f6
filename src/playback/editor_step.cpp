#include "playback/editor_step.h"

#include "playlist/play_list_editor.h"
#include "playlist/shuffle.h"

#include <utility>

void EditorStep(PlayerState& s, MediaDevice& device, PlayListEditor& editor)
{
    if (s.list.playListCount() != s.list.shuffleCount)
        RebuildShuffle(s);

    ListEditor& e = s.editor;
    EditorRequests& r = s.requests.editor;
    const bool moved = std::exchange(r.moved, false);
    // A play waiting lays the editor out after it.
    const bool resized = std::exchange(r.resized, false) && !r.play;
    if (resized || moved)
        editor.StoreRect(s.settings);
    if (resized)
        editor.LayoutEditor();

    if (r.play) {
        s.list.currentIndex = *r.play;
        r.play.reset();
        device.Close();
        s.requests.shared.action = Action::kOpen;
        // A resize that came while the request waited is laid out too.
        editor.LayoutEditor();
        editor.StoreRect(s.settings);
    }

    // The editor's mark is the current entry.
    s.list.currentIndex = e.editorMarker;
}
