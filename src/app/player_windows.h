#pragma once

#include "app/player_parts.h"
#include "playback/open_entry.h"
#include "playback/window_host.h"

#include <QPoint>

#include <memory>
#include <string>

class ControlPanel;
class DesktopWindow;
class FullScreenWindow;
class ControlBar;
class PlayListEditor;
class QWidget;
class VideoWindow;

// The windows the control bar owns besides itself: the video window and
// the desktop window from the first tick on, the full-screen window and its
// control panel while full screen, the play list editor while it is open.
// It places them (the video layout), switches the presentation, and gives
// opening a file what it needs from them.
class PlayerWindows : public OpenHost, public WindowHost {
public:
    PlayerWindows(PlayerParts& parts, ControlBar& bar);
    ~PlayerWindows() override;
    PlayerWindows(const PlayerWindows&) = delete;
    PlayerWindows& operator=(const PlayerWindows&) = delete;

    // The video and desktop windows, made once at start-up; the video window
    // at its stored place, kept beneath the bar.
    void Make();
    // Where the video window and the editor stand, into the settings.
    void StorePlaces();
    // The video, desktop and editor windows go (the quit).
    void Release();

    // Places the picture and the video window for the current size step.
    void LayoutVideo() override;
    // Full screen: the picture covers the screen in its own window, the
    // cursor parked out of the way; leaving puts everything back as it was.
    // A file still loading is let be: the switch follows once it is open.
    void EnterFullScreen() override;
    void LeaveFullScreen() override;
    // Full screen only: shows or hides the control panel, then the keys go
    // back to the picture.
    void TogglePanel();
    // Only the panel's window goes: its values and requests stay for the next.
    void DestroyControlPanel();
    // The panel along the bottom of the screen while it shows, else hidden.
    void PlacePanel();
    // After play/pause the mask comes back over the picture, where it matters.
    void RaiseMaskAfterToggle();
    // The focus targets of both full-screen windows go out of sight (a click
    // on FULL).
    void HideFullScreenFocusTargets();
    // Full screen parked the pointer: it goes back where it was.
    void RestoreCursor();

    // The play list editor: opened at its stored place, or closed.
    void ToggleEditor();
    // Closes the editor (its place kept) and puts the current entry back
    // inside the list it may have shortened.
    void CloseEditor();

    // The keys go to the bar's focus target, or in full screen to the
    // picture's (not from a panel bar the user works with the keyboard).
    void FocusControlTarget() override;
    // Opening the next entry and laying out the picture raise the bar, also
    // while the settings dialog or the editor is open; they stay above it.
    void KeepSettingsAbove();

    VideoWindow* Video() const { return video_.get(); }
    FullScreenWindow* FullScreen() const { return fullScreen_.get(); }
    ControlPanel* Panel() const { return panel_.get(); }
    PlayListEditor* Editor() const { return editor_.get(); }

    // What opening a file needs from around it.
    unsigned long long VideoWindowHandle(bool fullScreen) override;
    void PlaceBarAtBottom() override;
    void SaveIndex() override;
    void LoadIndex() override;
    void LoadTitles() override;
    void RenderTitleText(const std::string& line1, const std::string& line2) override;
    void SetBarTopMost(bool topMost) override;
    void MarkEditorCurrent(int index) override;

private:
    void ParkCursor(int row);
    // A window whose own handler may have asked for its end goes once that
    // handler has returned.
    template <typename Window>
    static void LetGoLater(std::unique_ptr<Window>& window)
    {
        if (!window)
            return;
        window->hide();
        window.release()->deleteLater();
    }

    PlayerParts& parts_;
    PlayerState& state_;
    ControlBar& bar_;
    std::unique_ptr<VideoWindow> video_;
    std::unique_ptr<DesktopWindow> desktop_;
    std::unique_ptr<FullScreenWindow> fullScreen_; // only while full screen
    std::unique_ptr<ControlPanel> panel_;          // ditto
    std::unique_ptr<PlayListEditor> editor_;       // only while open
    QPoint savedCursor_; // where the pointer was before full screen parked it
};
