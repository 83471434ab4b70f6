#include "app/player_tick.h"

#include "app/bar_step.h"
#include "app/control_bar.h"
#include "app/kept_files.h"
#include "app/player_windows.h"
#include "controls/bar_motion.h"
#include "controls/bar_mouse.h"
#include "controls/keyboard_step.h"
#include "platform/keep_awake.h"
#include "platform/key_state.h"
#include "playback/action_step.h"
#include "playback/editor_step.h"
#include "playback/empty_list_notice.h"
#include "playback/key_requests.h"
#include "playback/mouse_requests.h"
#include "playback/open_entry.h"
#include "playback/panel_step.h"
#include "playback/position_poll.h"
#include "playback/replace_list.h"
#include "playback/resume_step.h"
#include "playback/search_step.h"
#include "playback/speed_step.h"
#include "playback/tick_requests.h"
#include "playback/track_step.h"
#include "playback/unplayable_entry.h"
#include "playlist/play_list_editor.h"
#include "skin/changed_rect.h"
#include "skin/control_panel.h"
#include "skin/full_screen_window.h"
#include "skin/scan_line_mask.h"
#include "skin/scan_line_rows.h"
#include "skin/track_label.h"
#include "skin/video_window.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// Full-screen ticks between two nudges of the screen saver.
constexpr int kKeepAwakeTicks = 140;
} // namespace

PlayerTick::PlayerTick(PlayerParts& parts, PlayerWindows& windows, ControlBar& bar,
                       std::vector<std::string> arguments)
    : parts_(parts),
      state_(parts.state),
      windows_(windows),
      bar_(bar),
      arguments_(std::move(arguments)),
      timer_(std::make_unique<QTimer>())
{
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kIntervalMs);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { OnTimer(); });
    timer_->start();
    rest_ = std::make_unique<TickRest>(*timer_, kIntervalMs);
    parts_.device.openCurrentEntry = [this] { OpenCurrentEntry(); };
}

PlayerTick::~PlayerTick()
{
    timer_->stop();
    parts_.device.openCurrentEntry = nullptr;
}

void PlayerTick::OpenCurrentEntry() { ::OpenCurrentEntry(state_, parts_.device, windows_); }

void PlayerTick::OnTimer()
{
    stats_.Beat();
    barChanged_ = false;
    // A slow beat stands for many ticks: the main tick always runs.
    state_.tick.beatTicks = rest_->BeatTicks();
    state_.tick.tickPhase += 1;
    if (state_.tick.tickPhase >= state_.tick.tickDivider || rest_->Pace() != TickPace::kFull)
        state_.tick.tickPhase = 0;

    if (!state_.tick.firstTickDone)
        StartUp();
    else if (state_.requests.shared.reloadBackground)
        ReloadBackground();
    // The tick takes what input left (state.requests) here and in the
    // main tick, in this order: the bar's mouse (requests.bar), the quit,
    // the keys; then the media controls, the picture and its mask, the
    // steps, the toggle, the search step, the track, the panel, the editor,
    // and the action in the bar step or full screen's own.
    // STOP saves the points at once: a save as you go under way ends first.
    if (state_.requests.bar.saveIndex)
        parts_.saver.Settle();
    TakeMouseRequests(state_, parts_.device, parts_.index, parts_.waveOut, parts_.programFolder);

    // A quit asked for while something held the bar (a dialog) is taken
    // first, before anything else could open another file; a file still
    // loading is let go for it.
    if (state_.requests.shared.quit)
        ::AbandonOpen(state_, parts_.device);
    if (state_.requests.shared.quit && !state_.tick.loadBusy) {
        Quit();
        return;
    }

    // A file loading: its open finishes once the device has it. Until then
    // the keys wait, as everything that acts on the file does, and the bar
    // is only drawn.
    ::ContinueOpen(state_, parts_.device, windows_);
    if (state_.tick.openPending) {
        if (state_.tick.tickPhase == 0 && (!state_.windows.fullScreen || state_.windows.panelShown))
            ShowBar();
    } else {
        KeyboardStep();
        if (!state_.tick.loadBusy && state_.tick.tickPhase == 0)
            MainTick();
    }
    NoticeChanges();
    if (rest_->AfterTick(AllowedPace()))
        stats_.SkipNextGap();
}

void PlayerTick::SaveEverything()
{
    parts_.saver.Finish();
    windows_.SaveIndex();
    windows_.StorePlaces();
    const bool stillNothing = namedListGaveNothing_ && state_.list.playListCount() == 0;
    SaveKeptFiles(state_, parts_.keys, parts_.waveOut, parts_.programFolder, !stillNothing,
                  parts_.kept.programFolderBlocked);
}

void PlayerTick::NoticeChanges()
{
    // Where the windows stand is kept as settings too.
    windows_.StorePlaces();
    parts_.saver.Notice(!(namedListGaveNothing_ && state_.list.playListCount() == 0));
}

TickPace PlayerTick::AllowedPace() const
{
    // Under a dialog (the settings, a file dialog, a message) the tick keeps
    // its pace.
    QWidget* modal = QApplication::activeModalWidget();
    if ((modal && modal != &bar_.Window()) || parts_.keys.AnyDown() || bar_.FollowsPointer()
        || !NothingCanMove(state_))
        return TickPace::kFull;
    // Before the first open the device is not closed, but nothing is open.
    const bool nothingOpen = parts_.device.Opens() == 0 || state_.transport.mediaClosed;
    if (nothingOpen && !barChanged_)
        return TickPace::kRest;
    // Otherwise what moves on the bar is the title, the time and the
    // position knob, which look the same when composed every few ticks
    // (as they are while the tick's divider is slow); not so a counter
    // running on the LCD or a fade under way.
    const bool counterRuns = state_.settings.timeDisplayMode == time_display::kCounter
                             && !nothingOpen && !state_.transport.paused;
    return counterRuns || BarFading(state_) ? TickPace::kFull : TickPace::kStride;
}

void PlayerTick::KeyboardStep()
{
    KeyState& keys = parts_.keys;
    // What is typed into a dialog (the settings, a file dialog, a message),
    // or into the play list editor while it is the active window, is for
    // their controls: arrows in a list, letters in an edit.
    QWidget* modal = QApplication::activeModalWidget();
    PlayListEditor* editor = windows_.Editor();
    if ((modal && modal != &bar_.Window()) || (editor && editor->isActiveWindow())) {
        DiscardKeys(keys);
        return;
    }
    // The arrows move a panel bar that has the keyboard; the other keys
    // (Space, Alt+Enter, the search and volume keys) still reach the player.
    if (windows_.Panel() && windows_.Panel()->HoldsKeys()) {
        for (int key : {key::kLeft, key::kRight, key::kUp, key::kDown}) {
            keys.Release(key);
            keys.Discard(key);
        }
    }
    ::KeyboardStep(state_, keys);
    TakeKeyRequests(state_, parts_.device, parts_.index, parts_.waveOut, windows_);
}

void PlayerTick::MainTick()
{
    PlayerState& s = state_;
    MediaDevice& device = parts_.device;

    // What input left for the tick.
    RemoteStep();
    if (TakeSpeedRequests(s, device))
        PrintTrackLabel(parts_.sheets.Text(), s.bar.trackLabel);
    if (s.windows.fullScreen && ::TakePictureRequests(s))
        windows_.FocusControlTarget();
    TakeStepRequests(s);
    if (RunToggleRequest(s, device))
        windows_.RaiseMaskAfterToggle();
    RunSearchStepRequest(s, device);
    // A track a key asked for; the subtitles shown or not, clear of the masks.
    if (TrackStep(s, device, SubtitlePlace(s)))
        PrintTrackLabel(parts_.sheets.Text(), s.bar.trackLabel);
    // The sound's device and loudness as the settings say; the speed and
    // the delays as the keys left them.
    device.ChooseSound(SoundOf(s.settings));
    SpeedStep(s, device);
    if (speedPrinted_ != s.transport.speedPercent
        && PrintSpeedLabel(parts_.sheets.Text(), SpeedLabel(s.transport.speedPercent)))
        speedPrinted_ = s.transport.speedPercent;

    // Where the media stands, and the timers.
    if (s.bar.seekDrag == KnobDrag::kNone && !s.transport.mediaClosed) {
        PollPosition(s, device, parts_.index);
        FollowResumePoint(s);
    }
    SaveResumeStep(s, parts_.programFolder, kIntervalMs * std::max(s.tick.tickDivider, 1));
    if (s.windows.fullScreen && s.windows.panelShown)
        PanelStep();
    // The play list editor: what it asked for, and its mark as the current
    // entry.
    if (s.windows.playListEditorOpen && windows_.Editor())
        EditorStep(s, device, *windows_.Editor());
    CountDownTimers(s);
    // A main tick stands for one timer tick, or five at the slow pace.
    SkipUnplayableStep(s, device, windows_, kIntervalMs * std::max(s.tick.tickDivider, 1));
    // A list file chosen replaces the list once read; one that gave nothing
    // to play says so on the title line.
    TakeListFileStep(s, device, windows_);
    ShowEmptyListStep(s, windows_);

    // The bar: stepped on, drawn, acted on; or full screen's own step while
    // the panel is hidden.
    if (!s.windows.fullScreen || s.windows.panelShown)
        ShowBar();
    else
        FullScreenStep();

    // A video window dragged against a screen edge was put there: the
    // picture follows it.
    if (windows_.Video() && windows_.Video()->TakeSnapped())
        windows_.LayoutVideo();
    // A double click on the picture goes full screen, as FULL does; with
    // nothing open there is nothing to show.
    if (windows_.Video() && windows_.Video()->TakeDoubleClick() && !s.windows.fullScreen
        && !s.transport.mediaClosed && device.Opens() > 0) {
        windows_.EnterFullScreen();
        windows_.HideFullScreenFocusTargets();
    }

    if (afterMainTick)
        afterMainTick();
    if (s.requests.shared.quit)
        Quit();
}

void PlayerTick::PanelStep()
{
    const PanelStepOutcome outcome = ::PanelStep(state_, parts_.device, parts_.waveOut);
    if (windows_.Panel())
        windows_.Panel()->ShowValues();
    if (outcome.relayout)
        windows_.LayoutVideo();
    if (outcome.focusBack)
        windows_.FocusControlTarget();
}

void PlayerTick::ShowBar()
{
    const bool composed = BarStep({parts_.sheets, state_, parts_.device, windows_, parts_.index,
                                   bar_.Window().isMinimized(), &shownLook_,
                                   state_.windows.fullScreen, state_.tick.openPending},
                                  frame_);
    // A bar that stands still is not sent to the screen again, and of one
    // that moves only the part that changed.
    const QRect changed = composed ? ChangedRect(frame_, shownFrame_) : QRect();
    if (!changed.isEmpty()) {
        std::swap(frame_, shownFrame_);
        barChanged_ = true;
        bar_.Window().update(changed);
    }
}

// Full screen while the control panel is hidden: play resumes a little
// after a layout, the screen saver is held off, the caption band follows the
// position; then the action and search steps (the search whole after the
// action), as the skin runs them when windowed.
void PlayerTick::FullScreenStep()
{
    PlayerState& s = state_;
    MediaDevice& device = parts_.device;
    FullScreenWindow* fullScreen = windows_.FullScreen();
    if (s.windows.resumeCountdown > 1) {
        s.windows.resumeCountdown -= 1;
        ScanLineMask* mask = fullScreen ? fullScreen->Mask() : nullptr;
        if (s.windows.resumeCountdown == 2 && mask) {
            mask->ShowOnTop(QRect(0, 0, s.video.screenWidth + kWindowWidthExtra,
                                  s.video.screenHeight + kVideoTopMargin));
            device.Resume();
            windows_.FocusControlTarget();
            s.points.indexDisplayDirty = 3;
        }
    }

    if (s.settings.fullScreenNoPowerSave) {
        if (s.tick.keepAwakeCounter < kKeepAwakeTicks) {
            s.tick.keepAwakeCounter += 1;
        } else {
            KeepAwake();
            s.tick.keepAwakeCounter = 0;
        }
    }

    if (s.points.indexTitlesLoaded && s.settings.captionOn && s.points.indexDisplayDirty >= 0) {
        s.points.indexPointCursor =
            std::clamp(s.points.indexPointCursor, 0, s.points.indexPointCount);
        const auto& lines = parts_.index.titleLines;
        ScanLineMask* mask = fullScreen ? fullScreen->Mask() : nullptr;
        if (s.points.indexDisplayDirty == 1 && mask
            && s.points.indexPointCursor < int(lines.size()))
            mask->DrawCaption(lines[s.points.indexPointCursor], s.video.captionBandWidth,
                              s.video.captionBandHeight);
        s.points.indexDisplayDirty = std::max(s.points.indexDisplayDirty - 1, 0);
    }

    ActionStep(s, device, windows_, Presentation::kFullScreen);
    SearchStep(s, device, Presentation::kFullScreen);
}
