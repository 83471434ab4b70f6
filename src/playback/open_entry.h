#pragma once

#include "playback/media_device.h"
#include "player_state.h"

#include <string>

// What opening a file needs from the windows around it. The player's windows
// implements it; tests record the calls.
class OpenHost {
public:
    virtual ~OpenHost() = default;
    // Native handle of the windowed video window, or of the full-screen one.
    virtual unsigned long long VideoWindowHandle(bool fullScreen) = 0;
    // The desktop presentation: the control bar goes to the bottom of the
    // z-order at its place, without being activated.
    virtual void PlaceBarAtBottom() {}
    // Keeps the open file's index points when they changed.
    virtual void SaveIndex() {}
    virtual void LoadIndex() {}
    virtual void LoadTitles() {}
    virtual void LayoutVideo() {}
    // Erases the title lines of the text canvas, prints the two lines and
    // measures them into titleTextWidths.
    virtual void RenderTitleText(const std::string& line1, const std::string& line2) = 0;
    // Takes the control bar out of the top-most band (false) or into it (true).
    virtual void SetBarTopMost(bool topMost) = 0;
    // The play list editor marks the current entry, when it is open.
    virtual void MarkEditorCurrent(int) {}
    virtual void FocusControlTarget() {}
};

// The first title line: " NAME  <H:MM:SS> |" with the length of the media.
std::string TitleLine(const std::string& fileName, int lengthMs);
// The second: " TITLE ： ARTIST  |" from the tag.
std::string TagLine(const std::string& title, const std::string& artist);
// Both, for the file open, on the title lines.
void RenderOpenFileTitles(const PlayerState& state, OpenHost& host, const std::string& notice = {});

// Opens the play list entry at currentIndex on the device and prepares
// everything that depends on the file. The only place that sends "open".
// The previous file is closed and the new one starts loading at once; the
// rest runs when the device has it loaded (failed, or out of time): at once
// for a device that opens at once, else on a later tick through
// ContinueOpen, with tick.openPending set meanwhile.
void OpenCurrentEntry(PlayerState& state, MediaDevice& device, OpenHost& host);

// Finishes the open under way once its file is loaded; nothing otherwise.
void ContinueOpen(PlayerState& state, MediaDevice& device, OpenHost& host);

// Gives up the open under way (the player quits): the file is let go, and
// nothing that waited for it runs.
void AbandonOpen(PlayerState& state, MediaDevice& device);
