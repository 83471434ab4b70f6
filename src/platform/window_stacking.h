#pragma once

class QWidget;

// Keeps a top-level window in or out of the top-most band. Changing the
// band re-creates the native window, so nothing happens when it is already
// where it should be.
void SetTopMost(QWidget* window, bool topMost);
