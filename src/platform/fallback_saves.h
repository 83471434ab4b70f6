#pragma once

#include <string>

// Saves that went to the fallback folder because the program folder could
// not take them. A marker beside them ("QB01.for", one line) names the
// program folder they stand in for: only a start from that folder looks at
// them, and there the newer copy of each file is read.

// True when the fallback folder's saves stand in for programFolder (with
// its trailing "/"); never when the two are one folder.
bool FallbackStandsInFor(const std::string& programFolder);

// Writes the marker for programFolder; a failure is logged.
void MarkFallbackFor(const std::string& programFolder);

// Removes the marker: the files in the fallback folder are that folder's
// own (an installed player's), standing in for nobody.
void ForgetFallbackStandIn();

// True when the file at path was changed after the one at than, or than is
// not there; false when path is not there.
bool IsNewerFile(const std::string& path, const std::string& than);
