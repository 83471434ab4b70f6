#include "playback/editor_step.h"

#include "playlist/play_list_editor.h"
#include "playlist/shuffle.h"

#include <utility>

void EditorStep(PlayerState& s, MediaDevice& device, PlayListEditor& editor)
{
    if (s.list.playListCount() != s.list.shuffleCount)
        RebuildShuffle(s);

    ListEditor& e = s.editor;
    const bool moved = std::exchange(e.editorMoved, false);
    const bool resized = e.editorRequest == EditorRequest::kResized;
    if (resized || moved)
        editor.StoreRect(s.settings);
    if (resized) {
        e.editorRequest = EditorRequest::kNone;
        editor.LayoutEditor();
    }

    if (e.editorRequest == EditorRequest::kPlay) {
        s.list.currentIndex = e.editorChosen;
        e.editorRequest = EditorRequest::kNone;
        e.editorChosen = 0;
        device.Close();
        s.transport.pendingAction = Action::kOpen;
        // A resize that came while the request waited is laid out too.
        editor.LayoutEditor();
        editor.StoreRect(s.settings);
    }

    // The editor's mark is the current entry.
    s.list.currentIndex = e.editorMarker;
}
