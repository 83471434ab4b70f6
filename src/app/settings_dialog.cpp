/*
 * Builds and runs the modal operation-settings dialog over a private SettingsMembers copy. The
 * constructor lays out the controls through the Build functions, registering each under its
 * numeric id; InitDialog then copies the members into them and fills the device and background
 * lists. Later code reaches controls only through Control(id) and casts the result, so every id it
 * uses must have been registered by Build first. accept checks the eight speed edits, then writes
 * every control back into the copy; Cancel leaves the copy untouched, and callers read the result
 * through Members().
 */
#include "app/settings_dialog.h"

#include "platform/decimal.h"
#include "skin/background_files.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
// Room for the longest integer an edit may hold.
constexpr char kWidestSpeed[] = "-2147483648";

// One row per check box. The pointer to member lets InitDialog and accept move the same field into
// and out of its box by walking this one table.
struct CheckCaption {
    int id;
    const char* caption;
    bool SettingsMembers::*member;
};

// The options, in the order they are listed.
const CheckCaption kChecks[] = {
    {SettingsDialog::kClickPlay,
     "最大化時 左クリックで再生/一時停止。ダブルクリックで操作パネル表示",
     &SettingsMembers::fullScreenClickPlay},
    {SettingsDialog::kHideCursor, "最大化時マウスカーソルを隠す",
     &SettingsMembers::fullScreenHideCursor},
    {SettingsDialog::kNoPowerSave, "最大化時省電力強制オフ",
     &SettingsMembers::fullScreenNoPowerSave},
    {SettingsDialog::kAlwaysOnTop, "ウインドウを常に手前に表示", &SettingsMembers::alwaysOnTop},
    {SettingsDialog::kKeepVideoSize, "動画ウインドウの表示サイズ保存",
     &SettingsMembers::keepVideoSize},
    {SettingsDialog::kIndexBesideMedia, "再生ファイルの有るフォルダにインデックスを書き込む",
     &SettingsMembers::indexBesideMedia},
    {SettingsDialog::kPlayAtStart, "起動後すぐに再生", &SettingsMembers::playAtStart},
    {SettingsDialog::kSubtitlesShown, "字幕を表示する", &SettingsMembers::subtitlesShown},
    {SettingsDialog::kDeinterlace, "インターレースを解除する", &SettingsMembers::deinterlace},
    {SettingsDialog::kResume, "前回の続きから再生する", &SettingsMembers::resumeOn},
    {SettingsDialog::kNightMode, "ナイトモード(大きな音を抑える)", &SettingsMembers::nightMode},
};

// The ReplayGain choices, by replay_gain code.
const char* const kReplayGainCaptions[] = {"しない", "トラック", "アルバム"};

// Captions are written as UTF-8 literals; this turns them into QString.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Check boxes and radios drawn on the black dialog need a lighter box to be
// seen at all.
void Lighten(QWidget* indicator)
{
    // Only the Base role is changed, to a mid grey; the rest of the palette is kept from the
    // widget.
    QPalette palette = indicator->palette();
    palette.setColor(QPalette::Base, QColor(80, 80, 80));
    indicator->setPalette(palette);
}

// A wheel group: MODE1 and MODE2, each with what it does beside it. The
// radios' ids in the button group are their index.
QGroupBox* WheelGroup(const char* title, const char* mode1Meaning, const char* mode2Meaning,
                      QRadioButton* mode1, QRadioButton* mode2)
{
    auto* group = new QGroupBox(Text(title));
    auto* grid = new QGridLayout(group);
    Lighten(mode1);
    Lighten(mode2);
    grid->addWidget(mode1, 0, 0);
    grid->addWidget(new QLabel(Text(mode1Meaning)), 0, 1);
    grid->addWidget(mode2, 1, 0);
    grid->addWidget(new QLabel(Text(mode2Meaning)), 1, 1);
    // Column 1 takes the spare width, so the radios stay narrow and their meanings line up.
    grid->setColumnStretch(1, 1);
    return group;
}
} // namespace

SettingsDialog::SettingsDialog(const SettingsMembers& members, const std::string& programFolder,
                               QWidget* parent, std::vector<AudioOutput> outputs)
    : QDialog(parent),
      members_(members),
      programFolder_(programFolder),
      outputs_(std::move(outputs))
{
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(Text("操作設定ダイアログ"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    QFont face = font();
    face.setFamily(QStringLiteral("IPAPGothic"));
    setFont(face);
    // Build must run before InitDialog: InitDialog fetches the edits and check boxes through
    // Control and casts them without a null check.
    Build();
    InitDialog();
}

QWidget* SettingsDialog::Control(int id) const
{
    // An unknown id gives nullptr instead of adding an empty entry to the map, which operator[]
    // would do.
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

QString SettingsDialog::NotAnIntegerMessage() { return Text("整数を入力してください。"); }

void SettingsDialog::Register(int id, QWidget* control)
{
    // The object name is "id" plus the number, e.g. "id1084" for the first speed edit, so a
    // control can also be found with findChild.
    control->setObjectName(QStringLiteral("id%1").arg(id));
    controls_[id] = control;
}

void SettingsDialog::Build()
{
    auto* column = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(BuildWheelGroups());
    column->addWidget(BuildSpeedGroups());
    column->addWidget(BuildOptions());

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BuildBackground(), 1);
    bottom->addWidget(BuildSound(), 1);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(Text("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    Register(kOk, ok);
    Register(kCancel, cancel);
    // Enter presses OK, so the speed check in accept runs.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);
    bottom->addWidget(buttons, 0, Qt::AlignBottom);
    column->addLayout(bottom);
}

QWidget* SettingsDialog::BuildWheelGroups()
{
    auto* outer = new QGroupBox(Text("ホイールの設定"));
    auto* row = new QHBoxLayout(outer);

    auto* paused1 = new QRadioButton(QStringLiteral("MODE1"));
    auto* paused2 = new QRadioButton(QStringLiteral("MODE2"));
    Register(kPausedMode1, paused1);
    Register(kPausedMode2, paused2);
    pausedMode_ = new QButtonGroup(this);
    // The ids 0 and 1 are the values wheelModePaused stores, so button() and checkedId convert
    // directly between radio and member.
    pausedMode_->addButton(paused1, 0);
    pausedMode_->addButton(paused2, 1);
    row->addWidget(
        WheelGroup("一時停止からの動作", "前後コマ送り", "スロー～早送り", paused1, paused2));

    auto* playing1 = new QRadioButton(QStringLiteral("MODE1"));
    auto* playing2 = new QRadioButton(QStringLiteral("MODE2"));
    Register(kPlayingMode1, playing1);
    Register(kPlayingMode2, playing2);
    playingMode_ = new QButtonGroup(this);
    playingMode_->addButton(playing1, 0);
    playingMode_->addButton(playing2, 1);
    row->addWidget(
        WheelGroup("再生中からの動作", "前後早送り", "スロー～早送り", playing1, playing2));
    return outer;
}

QLineEdit* SettingsDialog::SpeedEdit(int id)
{
    auto* edit = new QLineEdit;
    edit->setAlignment(Qt::AlignRight);
    const QFontMetrics metrics(font());
    // The minimum width is the widest integer text plus two average characters of margin, so any
    // value the parser accepts fits.
    edit->setMinimumWidth(metrics.horizontalAdvance(QString::fromLatin1(kWidestSpeed))
                          + metrics.averageCharWidth() * 2);
    Register(id, edit);
    return edit;
}

QWidget* SettingsDialog::BuildSpeedGroups()
{
    auto* outer = new QGroupBox(Text("サーチの速度(mms)"));
    auto* row = new QHBoxLayout(outer);

    // Each row holds the backward step on the left and the forward step on
    // the right.
    struct Group {
        const char* title;
        int leftClick[2];
        int rightClick[2];
    } groups[] = {
        {"再生中からの速度", {1077, 1084}, {1081, 1080}},
        {"一時停止からの速度", {1079, 1078}, {1083, 1082}},
    };
    // Through kSpeedIds, the playing row's left-click edits 1077 and 1084 show searchSpeeds[1] and
    // [0] and its right-click edits show [5] and [4]; the paused row shows [3], [2] and [7], [6].
    for (const Group& g : groups) {
        auto* group = new QGroupBox(Text(g.title));
        auto* grid = new QGridLayout(group);
        grid->addWidget(new QLabel(Text("左クリック")), 0, 0);
        grid->addWidget(SpeedEdit(g.leftClick[0]), 0, 1);
        grid->addWidget(SpeedEdit(g.leftClick[1]), 0, 2);
        grid->addWidget(new QLabel(Text("右クリック")), 1, 0);
        grid->addWidget(SpeedEdit(g.rightClick[0]), 1, 1);
        grid->addWidget(SpeedEdit(g.rightClick[1]), 1, 2);
        row->addWidget(group);
    }

    auto* reset = new QPushButton(Text("初期化"));
    // With autoDefault off, Enter pressed in a speed edit goes to OK rather than to this button.
    reset->setAutoDefault(false);
    Register(kResetSpeeds, reset);
    // The reset only rewrites the edits' text; nothing reaches members_ until accept parses it.
    connect(reset, &QPushButton::clicked, this, [this] { ResetSpeeds(); });
    row->addWidget(reset, 0, Qt::AlignVCenter);
    return outer;
}

QCheckBox* SettingsDialog::Check(int id, const QString& caption)
{
    auto* check = new QCheckBox(caption);
    Lighten(check);
    Register(id, check);
    return check;
}

QWidget* SettingsDialog::BuildOptions()
{
    auto* group = new QGroupBox(Text("その他の設定"));
    auto* column = new QVBoxLayout(group);
    for (const CheckCaption& c : kChecks)
        column->addWidget(Check(c.id, Text(c.caption)));
    return group;
}

QWidget* SettingsDialog::BuildBackground()
{
    auto* group = new QGroupBox(Text("バックグラウンドの指定"));
    auto* column = new QVBoxLayout(group);
    background_ = new QComboBox;
    // With this policy the combo's width follows the minimum contents length of 16 characters, not
    // its longest background name.
    background_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    background_->setMinimumContentsLength(16);
    background_->setMaxVisibleItems(16);
    Register(kBackgroundCombo, background_);
    column->addWidget(background_);
    return group;
}

QWidget* SettingsDialog::BuildSound()
{
    auto* group = new QGroupBox(Text("音声の設定"));
    auto* grid = new QGridLayout(group);
    audioDevice_ = new QComboBox;
    audioDevice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    audioDevice_->setMinimumContentsLength(20);
    Register(kAudioDeviceCombo, audioDevice_);
    replayGain_ = new QComboBox;
    // Each item's index is its replay_gain code, so the current index is stored as it is.
    for (const char* caption : kReplayGainCaptions)
        replayGain_->addItem(Text(caption));
    Register(kReplayGainCombo, replayGain_);
    grid->addWidget(new QLabel(Text("出力デバイス")), 0, 0);
    grid->addWidget(audioDevice_, 0, 1);
    grid->addWidget(new QLabel(Text("リプレイゲイン")), 1, 0);
    grid->addWidget(replayGain_, 1, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

void SettingsDialog::InitDialog()
{
    // The members into the controls.
    if (QAbstractButton* b = pausedMode_->button(members_.wheelModePaused))
        b->setChecked(true);
    if (QAbstractButton* b = playingMode_->button(members_.wheelModePlaying))
        b->setChecked(true);
    // Edit kSpeedIds[i] shows searchSpeeds[i].
    for (int i = 0; i < 8; ++i)
        static_cast<QLineEdit*>(Control(kSpeedIds[i]))
            ->setText(QString::number(members_.searchSpeeds[i]));
    for (const CheckCaption& c : kChecks)
        static_cast<QCheckBox*>(Control(c.id))->setChecked(members_.*c.member);
    // backgroundText_ starts as the stored name and changes only when the user picks an entry.
    backgroundText_ = members_.backgroundFile;

    // The sound's devices, the default first; a device kept that is not
    // there now stays chosen, so that OK does not lose it.
    if (outputs_.empty())
        outputs_.push_back({std::string(), "auto"});
    // Whatever the first entry held, it becomes the system default with an empty name, so an empty
    // audioDevice selects index 0.
    outputs_.front().name.clear();
    outputs_.front().description = Text("システムの既定").toStdString();
    const auto kept = std::find_if(outputs_.begin(), outputs_.end(), [&](const AudioOutput& o) {
        return o.name == members_.audioDevice;
    });
    // A stored name matching no entry is appended last with a not-found note, so the selection
    // loop below picks it and accept gives the same name back.
    if (kept == outputs_.end())
        outputs_.push_back(
            {members_.audioDevice, members_.audioDevice + Text(" (見つかりません)").toStdString()});
    for (const AudioOutput& output : outputs_)
        audioDevice_->addItem(QString::fromStdString(output.description));
    // There is no break: when several entries share the stored name, the last one is selected.
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        if (outputs_[i].name == members_.audioDevice)
            audioDevice_->setCurrentIndex(static_cast<int>(i));
    // Clamping keeps a stored code outside 0..2 from pointing past the three items; e.g. 7 shows
    // the last.
    replayGain_->setCurrentIndex(std::clamp(members_.replayGain, 0, 2));

    FillBackgrounds();
    // Only a choice of the user's names another background; the selection
    // made above leaves the stored name as it is.
    connect(background_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the combo has no current item; that must not blank the stored name.
        if (index >= 0)
            backgroundText_ = background_->itemText(index).toStdString();
    });
}

void SettingsDialog::FillBackgrounds()
{
    // Entry 0 is the built-in look, so a stored name matching no file falls back to it.
    background_->addItem(Text(kBuiltInBackground));
    for (const std::string& name : BackgroundFiles(programFolder_))
        background_->addItem(QString::fromStdString(name));
    // The first entry that begins with the stored name, letter case aside;
    // else the built-in look.
    const QString stored = QString::fromStdString(members_.backgroundFile);
    int chosen = 0;
    for (int i = 0; i < background_->count(); ++i) {
        // A prefix match: a stored "sky" selects "Sky.png" if that entry comes first, while
        // backgroundText_ keeps "sky", so OK stores "sky" unchanged unless the user picks an
        // entry.
        if (background_->itemText(i).startsWith(stored, Qt::CaseInsensitive)) {
            chosen = i;
            break;
        }
    }
    background_->setCurrentIndex(chosen);
}

void SettingsDialog::ResetSpeeds()
{
    // Writes kDefaultSearchSpeeds into the edits in the same index order InitDialog uses.
    for (int i = 0; i < 8; ++i)
        static_cast<QLineEdit*>(Control(kSpeedIds[i]))
            ->setText(QString::number(kDefaultSearchSpeeds[i]));
}

void SettingsDialog::accept()
{
    int speeds[8];
    // All eight are parsed into a local array first, so a refusal leaves members_ as it was and
    // the dialog open.
    for (int i = 0; i < 8; ++i) {
        auto* edit = static_cast<QLineEdit*>(Control(kSpeedIds[i]));
        if (!ParseWholeInteger(edit->text().toStdString(), speeds[i])) {
            QMessageBox::warning(this, windowTitle(), NotAnIntegerMessage());
            // Focus and selection land on the first edit that failed, ready to be retyped.
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            return;
        }
    }
    std::copy(std::begin(speeds), std::end(speeds), members_.searchSpeeds);
    // checkedId is -1 when no radio is checked, and the stored mode is then kept.
    if (pausedMode_->checkedId() >= 0)
        members_.wheelModePaused = pausedMode_->checkedId();
    if (playingMode_->checkedId() >= 0)
        members_.wheelModePlaying = playingMode_->checkedId();
    for (const CheckCaption& c : kChecks)
        members_.*c.member = static_cast<QCheckBox*>(Control(c.id))->isChecked();
    members_.backgroundFile = backgroundText_;
    // The index maps into outputs_, which InitDialog built in combo order, so the stored value is
    // the device name, not its description; the default entry stores an empty name.
    const int output = audioDevice_->currentIndex();
    if (output >= 0 && output < static_cast<int>(outputs_.size()))
        members_.audioDevice = outputs_[output].name;
    // A current index of -1, no selection, is stored as 0.
    members_.replayGain = std::max(replayGain_->currentIndex(), 0);
    // Only here does the dialog close with Accepted.
    QDialog::accept();
}
