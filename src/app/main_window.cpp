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
#include "playback/replace_list.h"
#include "playlist/folder_scan.h"
#include "playlist/media_name_filter.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

MainWindow::MainWindow(PlayerState& state, MciPort& port, KeyState& keys, WaveOut& waveOut,
                       std::vector<std::string> arguments, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      parts_(state, port, keys, waveOut),
      mouse_(state, parts_.index),
      windows_(parts_, *this),
      tick_(parts_, windows_, *this, std::move(arguments))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/quenby.png")));
    setFixedSize(kWidth, kHeight);
    // The paint covers every pixel: no background is painted under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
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

    // The pointer is followed without a button too: it fades the position
    // knob in over the title in the top strip.
    setMouseTracking(true);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { OnActivateApp(s == Qt::ApplicationActive); });
}

MainWindow::~MainWindow()
{
    tick_.Timer()->stop();
    // Whatever ended the dialog, the device is closed (the quit has done it
    // already when it ran).
    if (!parts_.state.transport.mediaClosed)
        parts_.device.CloseMovie();
}

void MainWindow::InitDialog()
{
    PlayerState& s = parts_.state;
    const std::string& folder = parts_.programFolder = ProgramFolder();
    RemoveInterruptedSaves(folder);
    parts_.kept = ChooseKeptFiles(folder);

    const QSize screen = DesktopWindow::ScreenSize();
    if (!LoadSettings(s, parts_.keys, parts_.kept.FolderOf(KeptFile::kSettings), screen.width(),
                      screen.height())) {
        // A first start: the picture opens just below the bar, not under it.
        s.settings.videoWindowX = s.settings.windowX;
        s.settings.videoWindowY = s.settings.windowY + kHeight;
        // Written at once, unless a kept file there cannot be read: the
        // quit's save goes elsewhere then, and this one must not stand in
        // its way.
        if (!parts_.kept.programFolderBlocked)
            SaveSettings(s, parts_.keys, folder);
    }
    RestoreVolume(parts_.waveOut, parts_.kept.FolderOf(KeptFile::kVolume));

    // The top-most band is applied by the video layout, not here.
    setGeometry(s.settings.windowX, s.settings.windowY, kWidth, kHeight);
    show();
    raise();
}

void MainWindow::PresentAtStart()
{
    const Settings& settings = parts_.state.settings;
    setGeometry(settings.windowX, settings.windowY, kWidth, kHeight);
    show();
    raise();
    setWindowTitle(QStringLiteral(" ◎ Quenby PRO"));
    ApplyWindowShape();
}

void MainWindow::RaiseToFront()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::ApplyWindowShape()
{
    // Rows 0..87 full width; the feet below: 88..89 from 22 to 384, 90..92
    // in two pieces.
    QRegion shape(0, 0, kWidth, 88);
    shape += QRegion(22, 88, 384 - 22, 2);
    shape += QRegion(22, 90, 87 - 22, 3);
    shape += QRegion(319, 90, 384 - 319, 3);
    setMask(shape);
}

void MainWindow::OnActivateApp(bool active)
{
    // A Down press made while another program was active is not reported.
    parts_.keys.Discard(key::kDown);
    // What an open does to the windows is not the user's doing; a file
    // still loading does nothing to them.
    const bool openMovesWindows = parts_.state.tick.loadBusy && !parts_.state.tick.openPending;
    if (active) {
        if (!openMovesWindows)
            parts_.state.windows.appActive = isMinimized() ? 0 : 1;
        if (KeepsPicture(parts_.state.windows.minimizeState))
            parts_.state.requests.bar.relayout = true;
    } else if (!openMovesWindows) {
        parts_.state.windows.appActive = false;
    }
    parts_.state.requests.bar.scrollStep = 0;
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    int x = event->pos().x();
    int y = event->pos().y();
    const bool snapped = SnapToEdge(x, y);
    parts_.state.settings.windowX = x;
    parts_.state.settings.windowY = y;
    if (snapped) {
        move(x, y);
        SetTopMost(this, parts_.state.settings.alwaysOnTop);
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
    parts_.state.requests.shared.quit = true;
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage& frame = tick_.Frame();
    if (frame.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(0, 0, frame);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    pointer_ = event->globalPosition().toPoint();
    switch (event->button()) {
    case Qt::LeftButton:
        drag_.Forget();
        windows_.FocusControlTarget();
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
        // The end of a press that was to move the bar is no release on a
        // control.
        if (drag_.End(*this)) {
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
    if (drag_.Follow(*this, event->globalPosition().toPoint(),
                     event->buttons().testFlag(Qt::LeftButton))) {
        event->accept();
        return;
    }
    const QPoint p = event->position().toPoint();
    mouse_.Move(p.x(), p.y());
    event->accept();
}

void MainWindow::wheelEvent(QWheelEvent* event)
{
    windows_.FocusControlTarget();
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
        drag_.Arm(pointer_);
    if (outcome.minimize) {
        showMinimized();
        // The tick lays the video out for the minimised bar (RestoreStep).
        parts_.state.requests.bar.relayout = true;
    }
    if (outcome.openFile)
        OpenFile();
    if (outcome.toggleEditor)
        windows_.ToggleEditor();
    if (outcome.openSettings)
        OpenSettingsDialog();
    if (outcome.enterFullScreen) {
        // Once a file still loading is open.
        parts_.device.AfterOpen([this] {
            windows_.EnterFullScreen();
            windows_.HideFullScreenFocusTargets();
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
    // The play list editor takes drops itself while it is open. A file
    // still loading is not interrupted: the drop waits for its open, then
    // comes as if made then.
    if (parts_.state.windows.playListEditorOpen || items.empty())
        return;
    if (parts_.state.tick.openPending) {
        parts_.device.AfterOpen([this, items] {
            QMetaObject::invokeMethod(
                this, [this, items] { TakeDrop(items); }, Qt::QueuedConnection);
        });
        return;
    }
    // A list being replaced is not interrupted.
    if (parts_.state.tick.loadBusy)
        return;
    parts_.state.tick.loadBusy = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TakeDroppedItems(parts_.state, parts_.device, windows_, items);
    tick_.SkipNextGap();
    QGuiApplication::restoreOverrideCursor();
}

void MainWindow::OpenFile()
{
    if (parts_.state.windows.playListEditorOpen) {
        windows_.ToggleEditor();
        return;
    }
    const std::string path = ChooseFileToOpen();
    if (path.empty())
        return;
    TakeChosenFile(parts_.state, parts_.device, windows_, path);
    tick_.SkipNextGap();
}

std::string MainWindow::ChooseFileToOpen()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("hen"));
    const QString media = MediaNameFilter(true);
    dialog.setNameFilters({QStringLiteral("Filename (*)"), media});
    dialog.selectNameFilter(media);
    // The dialog starts where it was last left, unless an entry opened since
    // (by a drop, the list, the command line): then where that entry was, or
    // as near to it as still exists. Never in the folder the player happened
    // to be started from.
    const std::string& lastEntry = parts_.state.settings.currentFolder;
    const std::string folder = WorkingFolder(lastEntry);
    if (!dialogFolder_.isEmpty() && lastEntry == dialogLeftAt_)
        dialog.setDirectory(dialogFolder_);
    else if (!folder.empty())
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(folder)));
    else
        dialog.setDirectory(QDir::homePath());
    const int answer = dialog.exec();
    dialogFolder_ = dialog.directory().absolutePath();
    dialogLeftAt_ = lastEntry;
    if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void MainWindow::OpenSettingsDialog()
{
    if (settingsDialog_ || parts_.state.transport.searchLevel != 0)
        return;
    SettingsDialog dialog(SettingsMembers::Of(parts_.state.settings), parts_.programFolder, this,
                          parts_.device.AudioOutputs());
    settingsDialog_ = &dialog;
    const int result = dialog.exec();
    settingsDialog_ = nullptr;
    if (result != QDialog::Accepted)
        return;
    ApplySettingsMembers(dialog.Members(), parts_.state);
    setGeometry(parts_.state.settings.windowX, parts_.state.settings.windowY, kWidth, kHeight);
    show();
    SetTopMost(this, parts_.state.settings.alwaysOnTop);
}

void MainWindow::OnScrollAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderToMinimum: parts_.state.requests.bar.scrollStep = 1; break;
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderToMaximum: parts_.state.requests.bar.scrollStep = -1; break;
    default: break;
    }
    // Back to the middle so the control never runs out of travel.
    focusTarget_->setSliderPosition(1);
}
