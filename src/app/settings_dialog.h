#pragma once

#include "app/settings_members.h"

#include <QDialog>

#include "platform/mci_port.h"

#include <map>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The operation settings dialog: wheel modes, the eight search speeds, seven
// on/off options and the skin background. It edits a copy of the settings;
// OK takes the controls' values into that copy (refusing a speed that is not
// an integer), Cancel leaves it as it was. Each control that holds a value
// carries its number as its object name ("id1032").
class SettingsDialog : public QDialog {
public:
    // The controls that hold a value, by number.
    enum ControlId {
        kOk = 1,
        kCancel = 2,
        kPausedMode1 = 1032, // wheel while paused: MODE1, MODE2
        kPausedMode2 = 1033,
        kPlayingMode1 = 1034, // wheel while playing: MODE1, MODE2
        kPlayingMode2 = 1035,
        kBackgroundCombo = 1075,
        kResetSpeeds = 1085,
        kIndexBesideMedia = 1009,
        kNoPowerSave = 1025,
        kClickPlay = 1101,
        kHideCursor = 1102,
        kAlwaysOnTop = 1103,
        kKeepVideoSize = 1104,
        kPlayAtStart = 1105,
        kSubtitlesShown = 1110,
        kDeinterlace = 1111,
        kResume = 1112,
        kNightMode = 1113,
        kReplayGainCombo = 1114,
        kAudioDeviceCombo = 1115,
    };
    // The speed edits in the order of searchSpeeds.
    static constexpr int kSpeedIds[8] = {1084, 1077, 1078, 1079, 1080, 1081, 1082, 1083};

    // outputs: the sound's devices to choose from, the default first.
    SettingsDialog(const SettingsMembers& members, const std::string& programFolder,
                   QWidget* parent = nullptr, std::vector<AudioOutput> outputs = {});

    const SettingsMembers& Members() const { return members_; }
    QWidget* Control(int id) const;
    // The message a speed that is not an integer is refused with.
    static QString NotAnIntegerMessage();

    // OK: the controls into the members, unless a speed is refused.
    void accept() override;

private:
    void Build();
    QWidget* BuildWheelGroups();
    QWidget* BuildSpeedGroups();
    QWidget* BuildOptions();
    QWidget* BuildBackground();
    QWidget* BuildSound();
    void InitDialog();
    void FillBackgrounds();
    void ResetSpeeds();
    QLineEdit* SpeedEdit(int id);
    QCheckBox* Check(int id, const QString& caption);
    void Register(int id, QWidget* control);

    SettingsMembers members_;
    std::string programFolder_;
    std::string backgroundText_; // the background name OK stores
    std::map<int, QWidget*> controls_;
    QButtonGroup* pausedMode_ = nullptr;
    QButtonGroup* playingMode_ = nullptr;
    QComboBox* background_ = nullptr;
    std::vector<AudioOutput> outputs_;
    QComboBox* audioDevice_ = nullptr;
    QComboBox* replayGain_ = nullptr;
};
