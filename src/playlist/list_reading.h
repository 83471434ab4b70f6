#pragma once

#include "playlist/list_tally.h"
#include "playlist/play_list.h"

#include <string>

// A list file read whole into a list of its own, on any thread: a list of a
// million lines takes a second or more, and only its caller waits.
struct ListReading {
    PlayList list;
    int taken = 0;   // entries taken; 0: the file gave nothing (see empty)
    EmptyList empty; // the file and what it held
};
ListReading ReadListReading(const std::string& path);
