#pragma once

#include <string>

// The folder the file dialogs start in: the deepest folder on the absolute
// path folder that still exists and can be entered, walking down from "/",
// its levels joined by single "/". Empty when folder is empty or relative.
// Looks only; the process's current folder is never changed.
std::string WorkingFolder(const std::string& folder);
