#include "skin/control_panel.h"

#include "playback/panel_values.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kButtonTop = 10;
constexpr int kButtonHeight = 26;
constexpr int kGroupHeight = 42;
constexpr int kTextTop = 16;
constexpr int kTextHeight = 20;
constexpr int kSpinWidth = 16;
constexpr int kBarTop = 45;
constexpr int kBarHeight = 12;

// What a scroll bar's action is in the panel's own terms.
bool ScrollOf(int action, PanelScroll& scroll)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: scroll = PanelScroll::kLineLeft; return true;
    case QAbstractSlider::SliderSingleStepAdd: scroll = PanelScroll::kLineRight; return true;
    case QAbstractSlider::SliderPageStepSub: scroll = PanelScroll::kPageLeft; return true;
    case QAbstractSlider::SliderPageStepAdd: scroll = PanelScroll::kPageRight; return true;
    case QAbstractSlider::SliderToMinimum: scroll = PanelScroll::kLeft; return true;
    case QAbstractSlider::SliderToMaximum: scroll = PanelScroll::kRight; return true;
    case QAbstractSlider::SliderMove: scroll = PanelScroll::kThumbTrack; return true;
    default: return false;
    }
}

QLineEdit* MakeText(QWidget* parent, const char* name, int x, int width)
{
    auto* text = new QLineEdit(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(x, kTextTop, width, kTextHeight);
    return text;
}

// The tick shows the values every time: a text that stands still is not
// drawn again.
void SetText(QLineEdit* edit, const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    if (edit->text() != shown)
        edit->setText(shown);
}

QGroupBox* MakeGroup(QWidget* parent, const char* title, int x, int width)
{
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    group->setGeometry(x, 0, width, kGroupHeight);
    return group;
}
} // namespace

ControlPanel::ControlPanel(PanelValues& values, Settings& settings, PanelRequests& asks)
    // A tool window of the full-screen window (its owner is set when it is
    // shown), so that a window manager keeps it above the picture.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      values_(values),
      settings_(settings),
      asks_(asks)
{
    setObjectName(QStringLiteral("ControlPanel"));
    setWindowTitle(QStringLiteral("Quenby"));
    // Black under white text, as every dialog of the player, even where
    // the application's look is not set.
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::black);
    look.setColor(QPalette::WindowText, Qt::white);
    setPalette(look);
    setAutoFillBackground(true);

    MakeButton("back", "BACK", 10, 56, PressBack);
    MakeButton("playPause", "PLAY/PAUSE", 72, 92, PressPlayPause);
    MakeButton("next", "NEXT", 170, 56, PressNext);

    QGroupBox* masks = MakeGroup(this, "LineMaskSize", 240, 172);
    maskTop_ = MakeText(masks, "maskTop", 8, 52);
    MakeSpin(masks, "maskTop", 62, kTextTop, [this](int s) { StepMaskTop(settings_, s); });
    maskBottom_ = MakeText(masks, "maskBottom", 90, 52);
    MakeSpin(masks, "maskBottom", 144, kTextTop, [this](int s) { StepMaskBottom(settings_, s); });

    QGroupBox* scan = MakeGroup(this, "ScanLineMode", 420, 100);
    scanMode_ = MakeText(scan, "scanMode", 8, 64);
    MakeSpin(scan, "scanMode", 74, kTextTop, [this](int s) { StepScanMode(settings_, s); });

    QGroupBox* size = MakeGroup(this, "MovieSize", 528, 100);
    sizeMode_ = MakeText(size, "sizeMode", 8, 64);
    MakeSpin(size, "sizeMode", 74, kTextTop, [this](int s) { StepSizeMode(values_, asks_, s); });

    caption_ = new QCheckBox(QStringLiteral("Caption"), this);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setFocusPolicy(Qt::NoFocus);
    caption_->setGeometry(640, kButtonTop, 90, kButtonHeight);
    connect(caption_, &QCheckBox::clicked, this, [this] {
        ToggleCaption(values_);
        caption_->setChecked(values_.captionChecked);
    });

    positionBar_ = MakeBar("positionBar", PanelBar::kPosition);
    volumeBar_ = MakeBar("volumeBar", PanelBar::kVolume);
    // A new window starts its position bar at the start.
    positionBar_->setValue(0);
    for (QWidget* w : findChildren<QWidget*>())
        if (w != positionBar_ && w != volumeBar_)
            rowPlaces_.emplace_back(w, w->geometry());
    ShowValues();
}

void ControlPanel::LayOutRow(int screenWidth)
{
    // A screen narrower than the row (640 logical pixels at scale 2) gets
    // the row squeezed across, so that the last control stays on it.
    const double scale = std::clamp(double(screenWidth) / kRowWidth, 0.0, 1.0);
    for (const auto& [w, natural] : rowPlaces_) {
        const int left = int(std::lround(natural.left() * scale));
        const int right = int(std::lround((natural.left() + natural.width()) * scale));
        w->setGeometry(left, natural.top(), right - left, natural.height());
    }
}

QPushButton* ControlPanel::MakeButton(const char* name, const char* caption, int x, int width,
                                      void (*press)(PanelValues&, PanelRequests&))
{
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    // Space stays the player's play/pause key: no button takes the focus.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(x, kButtonTop, width, kButtonHeight);
    connect(button, &QPushButton::clicked, this, [this, press] { press(values_, asks_); });
    return button;
}

void ControlPanel::MakeSpin(QWidget* parent, const char* name, int x, int y,
                            const std::function<void(int)>& step)
{
    const int half = kTextHeight / 2;
    for (int s : {+1, -1}) {
        auto* button = new QToolButton(parent);
        button->setObjectName(QString::fromLatin1(name) + (s > 0 ? "Up" : "Down"));
        button->setArrowType(s > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(x, s > 0 ? y : y + half, kSpinWidth, half);
        connect(button, &QToolButton::clicked, this, [this, step, s] {
            step(s);
            ShowValues();
        });
    }
}

QScrollBar* ControlPanel::MakeBar(const char* name, PanelBar which)
{
    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, kPanelBarMax);
    bar->setSingleStep(1);
    bar->setPageStep(5);
    bar->setFocusPolicy(Qt::StrongFocus);
    // Left and Home toward the start, Right and End toward the end, Page Up
    // a page on, as on a slider (a scroll bar's own keys run the other way).
    bar->setInvertedControls(false);
    // Plain rectangles: the position bar moves on every tick while playing,
    // and the style's shaded groove costs more to draw than the rest of the
    // tick.
    bar->setStyleSheet(QStringLiteral(
        "QScrollBar { background: #202020; border: 1px solid #707070; margin: 0 12px; }"
        "QScrollBar::handle { background: #d0d0d0; min-width: 14px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { background: #505050; width: 12px;"
        " border: 1px solid #707070; subcontrol-origin: margin; }"
        "QScrollBar::add-line { subcontrol-position: right; }"
        "QScrollBar::sub-line { subcontrol-position: left; }"
        "QScrollBar::left-arrow, QScrollBar::right-arrow { background: white; width: 4px;"
        " height: 4px; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
    bar->installEventFilter(this);
    // The keys, the wheel, the arrows, the groove and the thumb all come
    // through one handler, which also decides where the bar stands.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, which](int action) {
        PanelScroll scroll;
        if (!ScrollOf(action, scroll))
            return;
        const int v =
            ScrollPanelBar(values_, asks_, which, scroll, bar->value(), bar->sliderPosition());
        bar->setSliderPosition(v);
    });
    // The end of a drag asks for the same place once more.
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, which] {
        ScrollPanelBar(values_, asks_, which, PanelScroll::kEndScroll, bar->value(), bar->value());
    });
    return bar;
}

void ControlPanel::ShowValues()
{
    SetText(maskTop_, MaskSizeText(settings_.lineMaskSize1));
    SetText(maskBottom_, MaskSizeText(settings_.lineMaskSize2));
    SetText(scanMode_, ScanModeText(settings_.scanLineMode));
    SetText(sizeMode_, SizeModeText(values_.sizeModeIndex));
    caption_->setChecked(values_.captionChecked);
    if (!positionBar_->isSliderDown())
        positionBar_->setValue(values_.positionBar);
    if (!volumeBar_->isSliderDown())
        volumeBar_->setValue(values_.volumeBar);
}

void ControlPanel::SetPanelBar(PanelBarKind kind, int value)
{
    if (kind == PanelBarKind::kLayout) {
        LayOutRow(value);
        positionBar_->setGeometry(10, kBarTop, std::max(value - 200, 0), kBarHeight);
        volumeBar_->setGeometry(value - 175, kBarTop, 150, kBarHeight);
        return;
    }
    ::SetPanelBar(values_, kind, value);
    if (kind == PanelBarKind::kPosition && !positionBar_->isSliderDown())
        positionBar_->setValue(values_.positionBar);
    if (kind == PanelBarKind::kVolume && !volumeBar_->isSliderDown())
        volumeBar_->setValue(values_.volumeBar);
}

void ControlPanel::SetCaptionCheck(bool on)
{
    ::SetCaptionCheck(values_, on);
    caption_->setChecked(on);
}

void ControlPanel::Place(int screenWidth, int screenHeight)
{
    setGeometry(0, screenHeight - kHeight, screenWidth, kHeight);
    if (!isVisible())
        show();
    raise();
}

bool ControlPanel::HoldsKeys() const
{
    const QWidget* focus = focusWidget();
    // The panel itself: Qt counts it active while its owner, the full-screen
    // window, is.
    return isVisible() && (QApplication::activeWindow() == this || barPressed_)
           && (focus == positionBar_ || focus == volumeBar_);
}

bool ControlPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A press on a bar makes the panel the active window, as a click on any
    // window does where a window manager runs, so its keys come to the bar.
    if (event->type() == QEvent::MouseButtonPress) {
        barPressed_ = true;
        if (QApplication::activeWindow() != this)
            activateWindow();
    }
    return QWidget::eventFilter(watched, event);
}

void ControlPanel::hideEvent(QHideEvent* event)
{
    barPressed_ = false;
    QWidget::hideEvent(event);
}
