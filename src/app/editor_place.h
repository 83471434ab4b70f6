#pragma once

#include "player_state.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// The place the settings give the play list editor before it was ever
// placed: a stored (10, 10), which would put it over the bar's FILE, CONFIG,
// REPEAT, RANDOM and POWER. Any other stored place is the user's.
bool EditorNeverPlaced(const Settings& settings);

// Where the editor (window, frame included) first opens beside the bar:
// below it, else to its right, else above it, else to its left, whichever
// first fits the screen (its available area), shifted along the bar's edge
// to stay inside it. Where none fits, below the bar and inside the screen
// as far as it goes.
QPoint EditorFirstPlace(const QRect& bar, QSize window, const QRect& screen);
