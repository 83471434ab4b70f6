#include "app/main_window.h"

#include "app/kept_files.h"
#include "app/settings.h"
#include "app/settings_dialog.h"
#include "platform/desktop_window.h"
#include "platform/dropped_paths.h"
#include "platform/edge_snap.h"
#include "platform/key_state.h"
#include "platform/program_folder.h"
#include "platform/wave_out.h"
#include "platform/window_stacking.h"
#include "playback/index_points.h"
#include "playback/replace_list.h"
#include "playlist/folder_scan.h"
#include "playlist/play_list_editor.h"
#include "skin/control_panel.h"
#include "skin/full_screen_window.h"
#include "skin/scan_line_mask.h"
#include "skin/title_text.h"
#include "skin/video_layout.h"
#include "skin/video_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

MainWindow::MainWindow(PlayerState& state, MciPort& port, KeyState& keys, WaveOut& waveOut,
                       std::vector<std::string> arguments, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      state_(state),
      device_(state, port),
      keys_(keys),
      waveOut_(waveOut),
      arguments_(std::move(arguments)),
      mouse_(state, device_, index_, waveOut, programFolder_)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/quenby.png")));
    setFixedSize(kWidth, kHeight);
    setAcceptDrops(true);
    // Run modally, as the program's main loop, yet without blocking the
    // player's other top-level windows: the video window takes the mouse too.
    setWindowModality(Qt::WindowModal);

    // Lies below the visible 92 rows: never seen, only holds the keyboard
    // focus so that scroll keys become search steps.
    focusTarget_ = new QScrollBar(Qt::Vertical, this);
    focusTarget_->setObjectName(QStringLiteral("focusTarget"));
    focusTarget_->setGeometry(0, kHeight + 8, 16, 48);
    focusTarget_->setRange(0, 2);
    focusTarget_->setValue(1);
    focusTarget_->setFocusPolicy(Qt::StrongFocus);
    connect(focusTarget_, &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(action); });

    // The only timer of the program. It ends with the window.
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kTickIntervalMs);
    connect(timer_, &QTimer::timeout, this, [this] { OnTimer(); });
    timer_->start();
    rest_ = new TickRest(*timer_, kTickIntervalMs);
    rest_->setParent(this);

    device_.openCurrentEntry = [this] { OpenCurrentEntry(); };

    // The pointer is followed without a button too: it fades the position
    // knob in over the title in the top strip.
    setMouseTracking(true);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { OnActivateApp(s == Qt::ApplicationActive); });
}

MainWindow::~MainWindow()
{
    timer_->stop();
    // Whatever ended the dialog, the device is closed (the quit has done it
    // already when it ran).
    if (!state_.transport.mediaClosed)
        device_.CloseMovie();
    delete editor_;
    delete controlPanel_;
    delete fullScreen_;
    delete videoWindow_;
    delete desktopWindow_;
}

void MainWindow::InitDialog()
{
    programFolder_ = ProgramFolder();
    RemoveInterruptedSaves(programFolder_);
    kept_ = ChooseKeptFiles(programFolder_);

    const QSize screen = DesktopWindow::ScreenSize();
    if (!LoadSettings(state_, keys_, kept_.FolderOf(KeptFile::kSettings), screen.width(),
                      screen.height())) {
        // A first start: the picture opens just below the bar, not under it.
        state_.settings.videoWindowX = state_.settings.windowX;
        state_.settings.videoWindowY = state_.settings.windowY + kHeight;
        // Written at once, unless a kept file there cannot be read: the
        // quit's save goes elsewhere then, and this one must not stand in
        // its way.
        if (!kept_.programFolderBlocked)
            SaveSettings(state_, keys_, programFolder_);
    }
    RestoreVolume(waveOut_, kept_.FolderOf(KeptFile::kVolume));

    // The top-most band is applied by the video layout, not here.
    setGeometry(state_.settings.windowX, state_.settings.windowY, kWidth, kHeight);
    show();
    raise();
}

int MainWindow::Notify(int code)
{
    switch (static_cast<Notification>(code)) {
    case Notification::kLeaveFullScreen: LeaveFullScreen(); break;
    case Notification::kDestroyPanel: DestroyControlPanel(); break;
    case Notification::kEditorClosed: OnEditorClosed(); break;
    case Notification::kNothing: break;
    default: TogglePanel(); break;
    }
    FocusControlTarget();
    return 0;
}

void MainWindow::OnActivateApp(bool active)
{
    // A Down press made while another program was active is not reported.
    keys_.Discard(VK_DOWN);
    // What an open does to the windows is not the user's doing; a file
    // still loading does nothing to them.
    const bool openMovesWindows = state_.tick.loadBusy && !state_.tick.openPending;
    if (active) {
        if (!openMovesWindows)
            state_.windows.appActive = isMinimized() ? 0 : 1;
        if (KeepsPicture(state_.windows.minimizeState))
            state_.windows.relayoutRequest = true;
    } else if (!openMovesWindows) {
        state_.windows.appActive = false;
    }
    state_.tick.scrollStepRequest = 0;
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    int x = event->pos().x();
    int y = event->pos().y();
    const bool snapped = SnapToEdge(x, y);
    state_.settings.windowX = x;
    state_.settings.windowY = y;
    if (snapped) {
        move(x, y);
        SetTopMost(this, state_.settings.alwaysOnTop);
    }
    QDialog::moveEvent(event);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept(); // never closes the control bar
        return;
    default: QDialog::keyPressEvent(event);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close from outside (the window manager, a session ending) goes the
    // same way as the POWER button: the next main tick saves and ends.
    event->ignore();
    state_.tick.quitRequested = true;
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (frame_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(0, 0, frame_);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    pointer_ = event->globalPosition().toPoint();
    switch (event->button()) {
    case Qt::LeftButton:
        FocusControlTarget();
        Carry(mouse_.LeftDown(p.x(), p.y(), isMinimized()));
        break;
    case Qt::RightButton: Carry(mouse_.RightDown(p.x(), p.y())); break;
    case Qt::MiddleButton: mouse_.MiddleDown(); break;
    default: break;
    }
    event->accept();
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The end of a move the bar made itself is no release on a control.
        if (drag_.Following()) {
            drag_.End();
            event->accept();
            return;
        }
        Carry(mouse_.LeftUp());
    } else if (event->button() == Qt::RightButton)
        mouse_.RightUp();
    event->accept();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_.Follow(*this, event->globalPosition().toPoint())) {
        event->accept();
        return;
    }
    const QPoint p = event->position().toPoint();
    mouse_.Move(p.x(), p.y());
    event->accept();
}

void MainWindow::wheelEvent(QWheelEvent* event)
{
    FocusControlTarget();
    mouse_.Wheel(event->angleDelta().y());
    event->accept();
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    pointer_ = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton)
        Carry(mouse_.LeftDoubleClick());
    event->accept();
}

void MainWindow::Carry(const MouseOutcome& outcome)
{
    if (outcome.startWindowMove)
        drag_.Start(*this, pointer_);
    if (outcome.minimize) {
        showMinimized();
        LayoutVideo();
    }
    if (outcome.openFileCommand >= 0)
        OpenFileCommand(outcome.openFileCommand);
    if (outcome.openSettings)
        OpenSettingsDialog();
    if (outcome.enterFullScreen) {
        // Once a file still loading is open.
        device_.AfterOpen([this] {
            EnterFullScreen();
            // The focus targets of both full-screen windows go out of sight.
            if (fullScreen_) {
                fullScreen_->SetOption(1, state_.video.screenWidth + 1);
                if (fullScreen_->Mask())
                    fullScreen_->Mask()->SetOption(1, state_.video.screenWidth + 1);
            }
        });
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrag(event); }

void MainWindow::dropEvent(QDropEvent* event)
{
    std::vector<std::string> items = TakeDroppedPaths(event);
    if (items.empty())
        return;
    // The drop source is let go first; a large tree takes a moment to scan.
    QMetaObject::invokeMethod(
        this, [this, items = std::move(items)] { TakeDrop(items); }, Qt::QueuedConnection);
}

void MainWindow::TakeDrop(const std::vector<std::string>& items)
{
    // The play list editor takes drops itself while it is open, and a list
    // being replaced or a file being opened is not interrupted.
    if (state_.windows.playListEditorOpen || state_.tick.loadBusy || items.empty())
        return;
    state_.tick.loadBusy = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TakeDroppedItems(state_, device_, *this, items);
    tickStats_.SkipNextGap();
    QGuiApplication::restoreOverrideCursor();
}

void MainWindow::OpenFileCommand(int toggleEditor)
{
    if (toggleEditor == 1 || state_.windows.playListEditorOpen) {
        ToggleEditor();
        return;
    }
    const std::string path = ChooseFileToOpen();
    if (path.empty())
        return;
    TakeChosenFile(state_, device_, *this, path);
    tickStats_.SkipNextGap();
}

namespace {
// Every media extension and the list files, in both cases: the dialog
// matches names case-sensitively here.
QString MediaNameFilter()
{
    QStringList patterns;
    for (std::string_view extension : MediaExtensions) {
        const QString dotted = QString::fromLatin1(extension.data(), int(extension.size()));
        patterns << QLatin1Char('*') + dotted << QLatin1Char('*') + dotted.toUpper();
    }
    patterns << QStringLiteral("*.hen") << QStringLiteral("*.HEN") << QStringLiteral("*.m3u")
             << QStringLiteral("*.M3U");
    return QStringLiteral("Media (%1)").arg(patterns.join(QLatin1Char(' ')));
}
} // namespace

std::string MainWindow::ChooseFileToOpen()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("hen"));
    dialog.setNameFilters({QStringLiteral("Filename (*)"), MediaNameFilter()});
    // The dialog starts where the last opened entry was, or as near to it as
    // still exists.
    const std::string folder = WorkingFolder(state_.settings.currentFolder);
    if (!folder.empty())
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(folder)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void MainWindow::OpenSettingsDialog()
{
    if (settingsDialog_ || state_.transport.searchLevel != 0)
        return;
    SettingsDialog dialog(SettingsMembers::Of(state_.settings), programFolder_, this);
    settingsDialog_ = &dialog;
    const int result = dialog.exec();
    settingsDialog_ = nullptr;
    if (result != QDialog::Accepted)
        return;
    ApplySettingsMembers(dialog.Members(), state_);
    setGeometry(state_.settings.windowX, state_.settings.windowY, kWidth, kHeight);
    show();
    SetTopMost(this, state_.settings.alwaysOnTop);
}

void MainWindow::ToggleEditor()
{
    if (editor_) {
        OnEditorClosed();
        return;
    }
    // A window of its own at its stored place, not kept above others.
    editor_ = new PlayListEditor(state_);
    editor_->closingNotice = [this] { Notify(Notification::kEditorClosed); };
    state_.windows.playListEditorOpen = true;
    editor_->MarkCurrent(state_.list.currentIndex);
    editor_->show();
}

void MainWindow::MarkEditorCurrent(int index)
{
    if (editor_)
        editor_->MarkCurrent(index);
}

void MainWindow::OnScrollAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderToMinimum: state_.tick.scrollStepRequest = 1; break;
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderToMaximum: state_.tick.scrollStepRequest = -1; break;
    default: break;
    }
    // Back to the middle so the control never runs out of travel.
    focusTarget_->setSliderPosition(1);
}

void MainWindow::FocusControlTarget()
{
    // In full screen the keys go to the full-screen window: activating the
    // bar could bring it over the picture.
    if (state_.windows.fullScreen && fullScreen_) {
        // Not from a panel bar the user is working with the keyboard: its
        // arrows and Page keys are its own until the picture is clicked.
        if (controlPanel_ && controlPanel_->HoldsKeys())
            return;
        fullScreen_->activateWindow();
        fullScreen_->FocusTarget()->setFocus(Qt::OtherFocusReason);
        // A window manager may raise the window it activates.
        if (state_.windows.panelShown && controlPanel_ && controlPanel_->isVisible())
            controlPanel_->raise();
        return;
    }
    focusTarget_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::OpenCurrentEntry() { ::OpenCurrentEntry(state_, device_, *this); }

void MainWindow::LayoutVideo()
{
    if (!videoWindow_ || !desktopWindow_)
        return;
    ::LayoutVideo(state_, device_, *videoWindow_, *desktopWindow_, *this, fullScreen_);
    PlacePanel();
    if (!state_.windows.fullScreen)
        FocusControlTarget();
    KeepSettingsAbove();
}

void MainWindow::KeepSettingsAbove()
{
    // Opening the next entry and laying out the picture raise the bar, also
    // while the settings dialog is open; the dialog stays above it.
    if (settingsDialog_)
        settingsDialog_->raise();
}

unsigned long long MainWindow::VideoWindowHandle(bool fullScreen)
{
    if (fullScreen && fullScreen_)
        return fullScreen_->Handle();
    return videoWindow_ ? videoWindow_->Handle() : 0;
}

void MainWindow::PlaceBarAtBottom()
{
    setGeometry(state_.settings.windowX, state_.settings.windowY,
                356 + state_.video.windowWidthExtra + state_.video.windowWidthAdjust, kHeight);
    show();
    lower();
    KeepSettingsAbove();
}

void MainWindow::SaveIndex() { ::SaveIndex(state_, index_, programFolder_); }
void MainWindow::LoadIndex() { ::LoadIndex(state_, device_, index_, programFolder_); }

void MainWindow::LoadTitles() { ::LoadTitles(state_, index_, programFolder_); }

void MainWindow::RenderTitleText(const std::string& line1, const std::string& line2)
{
    ::RenderTitleText(sheets_.Text(), state_, line1, line2);
}

void MainWindow::SetBarTopMost(bool topMost)
{
    SetTopMost(this, topMost);
    KeepSettingsAbove();
}

// Only the window goes: the panel's values and requests stay for the next.
void MainWindow::DestroyControlPanel()
{
    if (!controlPanel_)
        return;
    controlPanel_->hide();
    controlPanel_->deleteLater();
    controlPanel_ = nullptr;
}

void MainWindow::PlacePanel()
{
    if (!controlPanel_)
        return;
    const PlayerState& s = state_;
    if (s.windows.fullScreen && s.windows.panelShown)
        controlPanel_->Place(s.video.screenWidth, s.video.screenHeight);
    else
        controlPanel_->hide();
}

void MainWindow::OnEditorClosed()
{
    if (editor_) {
        editor_->StoreRect(state_.settings);
        editor_->hide();
        // The notice may come from the editor's own handler: it goes once
        // that has returned.
        editor_->deleteLater();
        editor_ = nullptr;
    }
    state_.windows.playListEditorOpen = false;
    if (state_.list.currentIndex >= state_.list.playListCount())
        state_.list.currentIndex =
            state_.list.playListCount() > 0 ? state_.list.playListCount() - 1 : 0;
}
