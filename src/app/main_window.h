#pragma once

#include "app/control_bar.h"
#include "app/player_parts.h"
#include "app/player_tick.h"
#include "app/player_windows.h"
#include "controls/bar_mouse.h"
#include "platform/window_drag.h"
#include "skin/bar_layout.h"

#include <QDialog>
#include <QPoint>
#include <QString>

#include <string>
#include <vector>

class QScrollBar;
class SettingsDialog;

// The control bar: a borderless 406 x 92 dialog run modally, the program's
// main loop. It owns the player's parts, the other windows and the tick.
// Its handlers only set fields of the player state (through the bar's
// mouse); the tick does the work, and the bar shows the frame it composed.
class MainWindow : public QDialog, public ControlBar {
public:
    static constexpr int kWidth = bar::kWidth;
    static constexpr int kHeight = bar::kHeight;

    MainWindow(PlayerState& state, MciPort& port, KeyState& keys, WaveOut& waveOut,
               std::vector<std::string> arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up before the first tick: program folder, settings, placement.
    void InitDialog();
    void PresentAtStart() override;
    void RaiseToFront() override;

    // The application became active (true) or inactive (false).
    void OnActivateApp(bool active);

    // The operation settings dialog, run modally while the tick goes on.
    // Not while searching, and not a second time while it is open. OK takes
    // its values and puts the bar back in its place and band.
    void OpenSettingsDialog();
    SettingsDialog* OpenSettings() const override { return settingsDialog_; }

    // The FILE control: the open-file dialog, or, while the play list editor
    // is open, the editor closes.
    void OpenFile();
    // Replaces the play list with dropped files, folders or a list file and
    // plays the first entry; during a file's load, once it is open.
    void TakeDrop(const std::vector<std::string>& items);

    PlayerTick& Tick() { return tick_; }
    const PlayerTick& Tick() const { return tick_; }
    PlayerWindows& Windows() { return windows_; }
    BarMouse& Mouse() override { return mouse_; }
    MediaDevice& Device() { return parts_.device; }
    PlayList& List() { return parts_.state.list.entries; }
    // The index points and caption titles of the open file.
    IndexStore& Index() { return parts_.index; }
    SkinSheets& Sheets() { return parts_.sheets; }
    const std::string& ProgramFolderPath() const { return parts_.programFolder; }
    QScrollBar* FocusTarget() const override { return focusTarget_; }
    bool FollowsPointer() const override { return drag_.Following(); }
    QWidget& Window() override { return *this; }
    void Finish() override { done(QDialog::Accepted); }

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
    // Does what a mouse event left for the window.
    void Carry(const MouseOutcome& outcome);
    void OnScrollAction(int action);
    void ApplyWindowShape();

    PlayerParts parts_;
    BarMouse mouse_;
    WindowDrag drag_;
    QPoint pointer_; // on the screen, at the last press
    // Where the open-file dialog was left, and the last opened entry's
    // folder then: a newer entry's folder goes before it.
    QString dialogFolder_;
    std::string dialogLeftAt_;
    QScrollBar* focusTarget_ = nullptr;
    SettingsDialog* settingsDialog_ = nullptr;
    PlayerWindows windows_;
    PlayerTick tick_;
};
