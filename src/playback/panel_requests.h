#pragma once

#include "player_state.h"

// What each control of the full-screen control panel records, and what the
// tick takes from it. The controls never act on the player: they only leave
// values in the panel's record (PanelValues), which outlives the panel's
// window, and requests in the hand-off (PanelRequests).

// The scale of both bars.
constexpr int kPanelBarMax = 2048;

// The buttons.
void PressPlayPause(PanelValues& panel, PanelRequests& asks); // the code alternates 0, 1, 0 ...
void PressNext(PanelValues& panel, PanelRequests& asks);
void PressBack(PanelValues& panel, PanelRequests& asks);
void ToggleCaption(PanelValues& panel);

// The small up/down buttons beside the texts, step +1 or -1, each kept in
// range: scan-line mode Off..Mode5 and mask sizes 0..25, stepped in the
// settings themselves (the mask is made from them when the panel hides);
// size mode 100%..FULL2 (a size step reports a change even when it stays
// where it was, so the picture is laid out again).
void StepScanMode(Settings& settings, int step);
void StepMaskTop(Settings& settings, int step);
void StepMaskBottom(Settings& settings, int step);
void StepSizeMode(PanelValues& panel, PanelRequests& asks, int step);

// A scroll of one of the two bars.
enum class PanelBar { kPosition, kVolume };
enum class PanelScroll {
    kLineLeft,
    kLineRight,
    kPageLeft,
    kPageRight,
    kLeft,
    kRight,
    kThumbPosition,
    kThumbTrack,
    kEndScroll
};
// Moves the bar from `current` by the scroll (by 1, by 5, to an end, or to
// `thumb`), kept in 0..2048, and records it: the volume bar's place, or the
// position the position bar asks for (the media length scaled by it). Every
// scroll records, the end of a drag too. Returns the bar's new place.
int ScrollPanelBar(PanelValues& panel, PanelRequests& asks, PanelBar bar, PanelScroll scroll,
                   int current, int thumb);

// What the tick gives the panel: 0 the media length, 1 a position to show on
// the position bar (scaled by that length; 0 while the length is 0), 2 a
// volume 0..255 to show on the volume bar. Other kinds lay the bars out and
// belong to the window (ControlPanel).
enum class PanelBarKind { kLength = 0, kPosition = 1, kVolume = 2, kLayout = 3 };
void SetPanelBar(PanelValues& panel, PanelBarKind kind, int value);

// The check box as the tick sets it.
void SetCaptionCheck(PanelValues& panel, bool on);

// One request, read and cleared as the tick takes it (see PanelRequest).
int TakePanelRequest(const PanelValues& panel, PanelRequests& asks, PanelRequest request);
