#pragma once

#include "playlist/list_entry.h"

#include <filesystem>
#include <string>
#include <string_view>

// An XSPF play list (".xspf", VLC's own), read with Qt's XML stream reader:
//   <playlist version="1" xmlns="http://xspf.org/ns/0/"><trackList>
//     <track><location>file:///music/a%20b.mp3</location></track>
//   </trackList></playlist>
// Each <track> of the <trackList> is an entry, in order: the first of its
// <location>s that names a local file. A location is a URI; a relative one
// is taken from the list's folder. What stands before a fault of the XML is
// kept, and the fault is logged with path.
void ReadXspf(std::string_view bytes, const std::string& path, const std::filesystem::path& folder,
              ListEntries& entries);
