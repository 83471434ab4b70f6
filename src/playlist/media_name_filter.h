#pragma once

#include <QString>

// The file dialogs' filter of media files: every media extension, in both
// cases (the dialog matches names case-sensitively); with withLists, the
// list files too.
QString MediaNameFilter(bool withLists);
