#pragma once

#include "playback/open_entry.h"
#include "player_state.h"

#include <string>

// A list file that gave nothing to play (a drop, the command line, the file
// dialog, the editor's load) says so on the title line, with what the file
// held instead, and the list stays empty (or, for a list chosen to replace
// the list, as it was; the file's own title lines come back once the notice
// has passed by). Standard error has said the same.

// The title line: the reason first, then the list's name and its counts,
// " 再生できる項目がありません  vlc.m3u  3行: URL 2、コメント 1 |".
std::string EmptyListLine(const EmptyList& empty);

// The tick's part: shows state.list.emptyList on the title line and lets it
// scroll, when the list is still empty or was kept; the request is taken
// either way. Brings back the open file's title lines once it has passed.
void ShowEmptyListStep(PlayerState& state, OpenHost& host);
