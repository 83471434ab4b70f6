#pragma once

#include "app/kept_files.h"
#include "app/tick_rest.h"
#include "app/tick_stats.h"
#include "controls/bar_mouse.h"
#include "controls/window_host.h"
#include "platform/mci_port.h"
#include "platform/window_drag.h"
#include "playback/media_device.h"
#include "playback/open_entry.h"
#include "player_state.h"
#include "playlist/index_files.h"
#include "playlist/play_list.h"
#include "skin/draw_skin.h"
#include "skin/skin_sheets.h"

#include <QDialog>
#include <QImage>

#include <functional>

#include <string>
#include <vector>

class ControlPanel;
class DesktopWindow;
class PlayListEditor;
class FullScreenWindow;
class KeyState;
class QScrollBar;
class SettingsDialog;
class QTimer;
class VideoWindow;
class WaveOut;

// The control bar: a borderless 406 x 92 dialog run modally. Its handlers
// only set fields of the player state; the 30 ms tick does the work.
class MainWindow : public QDialog, private OpenHost, private WindowHost {
public:
    static constexpr int kWidth = 406;
    static constexpr int kHeight = 92;
    static constexpr int kTickTimerId = 5000;
    static constexpr int kTickIntervalMs = 30;

    // Notification codes the auxiliary windows send.
    using Notification = ::Notification;

    MainWindow(PlayerState& state, MciPort& port, KeyState& keys, WaveOut& waveOut,
               std::vector<std::string> arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up before the first tick: program folder, settings, placement.
    void InitDialog();

    // A notification from an auxiliary window.
    int Notify(int code);
    int Notify(Notification code) { return Notify(static_cast<int>(code)); }

    // The application became active (true) or inactive (false).
    void OnActivateApp(bool active);

    // Runs once per timer tick.
    void OnTimer();
    // Something came for the tick from outside the window system (the media
    // controls, a signal): a resting tick beats at its interval again.
    void WakeTick() { rest_->Wake(); }
    // Whether the tick beats slowly, the player standing still.
    bool TickResting() const { return rest_->Resting(); }

    // Opens and plays the play list entry at currentIndex.
    void OpenCurrentEntry();
    // Places the picture and the video window for the current size step.
    void LayoutVideo() override;
    // Full screen: the picture covers the screen in its own window, the
    // cursor parked out of the way; leaving puts everything back as it was.
    void EnterFullScreen() override;
    void LeaveFullScreen() override;
    FullScreenWindow* FullScreen() const { return fullScreen_; }
    // The control panel's window: made on entering full screen, gone on leaving.
    ControlPanel* Panel() const { return controlPanel_; }
    // The operation settings dialog, run modally while the tick goes on.
    // Not while searching, and not a second time while it is open. OK takes
    // its values and puts the bar back in its place and band.
    void OpenSettingsDialog();
    // The settings dialog while it is open, else none.
    SettingsDialog* OpenSettings() const { return settingsDialog_; }

    // The FILE control: 0 opens the open-file dialog (or closes the play list
    // editor when it is open), 1 shows or hides the editor.
    void OpenFileCommand(int toggleEditor);
    // Replaces the play list with dropped files, folders or a list file and
    // plays the first entry.
    void TakeDrop(const std::vector<std::string>& items);

    MediaDevice& Device() { return device_; }
    PlayList& List() { return state_.list.entries; }
    // The index points and caption titles of the open file.
    IndexStore& Index() { return index_; }
    SkinSheets& Sheets() { return sheets_; }
    VideoWindow* Video() const { return videoWindow_; }
    // The play list editor while it is open, else none.
    PlayListEditor* Editor() const { return editor_; }
    // The last composed frame of the bar.
    const QImage& Frame() const { return frame_; }
    const std::string& ProgramFolderPath() const { return programFolder_; }
    QScrollBar* FocusTarget() const { return focusTarget_; }
    QTimer* TickTimer() const { return timer_; }

    // Runs after each main tick, when set: the media controls report
    // what changed.
    std::function<void()> afterMainTick;

    // Enter and Escape never close the control bar.
    void accept() override {}
    void reject() override {}

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // The open-file dialog; an empty result when it was cancelled.
    virtual std::string ChooseFileToOpen();

private:
    // The tick's parts (main_tick.cpp, start_up.cpp).
    void StartUp();
    void ReloadBackground();
    void MainTick();
    void ShowBar();
    void Quit();
    void KeyboardStep();
    // Nothing open, nothing held or counting, the bar unchanged this tick.
    bool MayRest() const;
    // What the desktop's media controls asked for (remote_step.cpp).
    void RemoteStep();
    void FullScreenStep();
    // The control panel's requests, while full screen shows it.
    void PanelStep();
    // The panel along the bottom of the screen while it shows, else hidden.
    void PlacePanel();
    // The mask raised over the picture after a play/pause toggle.
    void RaiseMaskAfterToggle();
    void ParkCursor(int row);
    void ApplyWindowShape();
    std::string LastListPath() const { return programFolder_ + "QB01.hen"; }

    // What opening a file needs from the windows.
    unsigned long long VideoWindowHandle(bool fullScreen) override;
    void PlaceBarAtBottom() override;
    void SaveIndex() override;
    void ReadPanelValues() override;
    void LoadIndex() override;
    void LoadTitles() override;
    void RenderTitleText(const std::string& line1, const std::string& line2) override;
    void SetBarTopMost(bool topMost) override;
    void MarkEditorCurrent(int index) override;
    void FocusControlTarget() override;

    void KeepSettingsAbove();
    void OnScrollAction(int action);
    // Does what a mouse event left for the window.
    void Carry(const MouseOutcome& outcome);
    void DestroyControlPanel();
    void OnEditorClosed();
    void TogglePanel();
    void ToggleEditor();

    PlayerState& state_;
    MediaDevice device_;
    KeyState& keys_;
    WaveOut& waveOut_;
    std::vector<std::string> arguments_;
    // A path named on the command line that is not there: a list of only it
    // is not kept as the last play list.
    std::string missingCommandLine_;
    std::string programFolder_;
    KeptFileSources kept_; // where the start read the kept files from
    QTimer* timer_ = nullptr;
    TickStats tickStats_{kTickIntervalMs};
    TickRest* rest_ = nullptr;
    bool barChanged_ = false; // this tick sent a changed bar to the screen
    QScrollBar* focusTarget_ = nullptr;
    IndexStore index_;
    BarMouse mouse_;
    WindowDrag drag_;
    QPoint pointer_; // on the screen, at the last press
    SkinSheets sheets_;
    QImage frame_;
    QImage shownFrame_; // the frame last handed to the screen
    BarLook shownLook_; // what the last composed frame shows
    VideoWindow* videoWindow_ = nullptr;
    DesktopWindow* desktopWindow_ = nullptr;
    SettingsDialog* settingsDialog_ = nullptr;
    PlayListEditor* editor_ = nullptr;
    FullScreenWindow* fullScreen_ = nullptr; // only while full screen
    ControlPanel* controlPanel_ = nullptr;   // ditto
    QPoint savedCursor_;                     // where the pointer was before full screen parked it
};
