#include "app/player_windows.h"

#include "app/control_bar.h"
#include "app/editor_place.h"
#include "app/settings_dialog.h"
#include "platform/desktop_window.h"
#include "platform/window_stacking.h"
#include "playback/index_points.h"
#include "playlist/play_list_editor.h"
#include "skin/bar_layout.h"
#include "skin/control_panel.h"
#include "skin/full_screen_window.h"
#include "skin/layout_windows.h"
#include "skin/title_text.h"
#include "skin/video_window.h"

#include <QScreen>
#include <QScrollBar>

#include <utility>

namespace {
// Room for a window manager's frame around the editor: borders and a title bar.
constexpr int kFrameAllowanceWidth = 12;
constexpr int kFrameAllowanceHeight = 36;
} // namespace

PlayerWindows::PlayerWindows(PlayerParts& parts, ControlBar& bar)
    : parts_(parts),
      state_(parts.state),
      bar_(bar)
{
}

PlayerWindows::~PlayerWindows() = default;

void PlayerWindows::Make()
{
    // A window of its own, not one kept above the bar, so the bar can stay
    // on top; the layout gives it its size.
    if (!video_)
        video_ = std::make_unique<VideoWindow>();
    video_->KeepBelow(&bar_.Window());
    video_->Place(state_.settings.videoWindowX, state_.settings.videoWindowY, 0, 0);
    if (!desktop_)
        desktop_ = std::make_unique<DesktopWindow>();
}

void PlayerWindows::StorePlaces()
{
    if (video_) {
        state_.settings.videoWindowX = video_->LastPosition().x();
        state_.settings.videoWindowY = video_->LastPosition().y();
    }
    if (editor_)
        editor_->StoreRect(state_.settings);
}

void PlayerWindows::Release()
{
    video_.reset();
    desktop_.reset();
    editor_.reset();
    state_.windows.playListEditorOpen = false;
}

void PlayerWindows::LayoutVideo()
{
    if (!video_ || !desktop_)
        return;
    ::LayoutVideo(state_, parts_.device, *video_, *desktop_, bar_.Window(), fullScreen_.get());
    PlacePanel();
    if (!state_.windows.fullScreen)
        FocusControlTarget();
    KeepSettingsAbove();
}

void PlayerWindows::KeepSettingsAbove()
{
    // The editor too, where the user has put it over the bar; elsewhere it
    // keeps its place among the other programs' windows.
    if (editor_ && editor_->isVisible()
        && editor_->frameGeometry().intersects(bar_.Window().frameGeometry()))
        editor_->raise();
    if (SettingsDialog* dialog = bar_.OpenSettings())
        dialog->raise();
}

void PlayerWindows::FocusControlTarget()
{
    // In full screen the keys go to the full-screen window: activating the
    // bar could bring it over the picture.
    if (state_.windows.fullScreen && fullScreen_) {
        // Not from a panel bar the user is working with the keyboard: its
        // arrows and Page keys are its own until the picture is clicked.
        if (panel_ && panel_->HoldsKeys())
            return;
        fullScreen_->activateWindow();
        fullScreen_->FocusTarget()->setFocus(Qt::OtherFocusReason);
        // A window manager may raise the window it activates.
        if (state_.windows.panelShown && panel_ && panel_->isVisible())
            panel_->raise();
        return;
    }
    bar_.FocusTarget()->setFocus(Qt::OtherFocusReason);
}

void PlayerWindows::DestroyControlPanel() { LetGoLater(panel_); }

void PlayerWindows::PlacePanel()
{
    if (!panel_)
        return;
    const PlayerState& s = state_;
    if (s.windows.fullScreen && s.windows.panelShown) {
        SetOwner(panel_.get(), fullScreen_.get());
        panel_->Place(s.video.screenWidth, s.video.screenHeight);
    } else {
        panel_->hide();
    }
}

void PlayerWindows::ToggleEditor()
{
    if (editor_) {
        CloseEditor();
        return;
    }
    // A window of its own at its stored place, not kept above others.
    editor_ = std::make_unique<PlayListEditor>(state_);
    if (EditorNeverPlaced(state_.settings)) {
        // A window manager adds its frame around the size the settings give;
        // the frame is not known before the window is shown, so room is left
        // for a title bar and borders.
        const QSize frame(kFrameAllowanceWidth, kFrameAllowanceHeight);
        const QRect screen = bar_.Window().screen()->availableGeometry();
        editor_->move(
            EditorFirstPlace(bar_.Window().frameGeometry(), editor_->size() + frame, screen));
    }
    editor_->closingNotice = [this] {
        CloseEditor();
        FocusControlTarget();
    };
    state_.windows.playListEditorOpen = true;
    editor_->MarkCurrent(state_.list.currentIndex);
    editor_->show();
}

void PlayerWindows::CloseEditor()
{
    if (editor_) {
        editor_->StoreRect(state_.settings);
        // The notice may come from the editor's own handler.
        LetGoLater(editor_);
    }
    state_.windows.playListEditorOpen = false;
    ListCursor& list = state_.list;
    if (list.currentIndex >= list.playListCount())
        list.currentIndex = list.playListCount() > 0 ? list.playListCount() - 1 : 0;
}

void PlayerWindows::MarkEditorCurrent(int index)
{
    if (editor_)
        editor_->MarkCurrent(index);
}

unsigned long long PlayerWindows::VideoWindowHandle(bool fullScreen)
{
    if (fullScreen && fullScreen_)
        return fullScreen_->Handle();
    return video_ ? video_->Handle() : 0;
}

void PlayerWindows::PlaceBarAtBottom()
{
    const PlayerState& s = state_;
    bar_.Window().setGeometry(s.settings.windowX, s.settings.windowY, bar::kWidth, bar::kHeight);
    bar_.Window().show();
    bar_.Window().lower();
    KeepSettingsAbove();
}

void PlayerWindows::SetBarTopMost(bool topMost)
{
    SetTopMost(&bar_.Window(), topMost);
    KeepSettingsAbove();
}

void PlayerWindows::SaveIndex()
{
    // A save as you go under way must not cross this one.
    parts_.saver.Settle();
    ::SaveIndex(state_, parts_.index, parts_.programFolder);
}

void PlayerWindows::LoadIndex()
{
    parts_.saver.Settle();
    ::LoadIndex(state_, parts_.device, parts_.index, parts_.programFolder);
}

void PlayerWindows::LoadTitles() { ::LoadTitles(state_, parts_.index, parts_.programFolder); }

void PlayerWindows::RenderTitleText(const std::string& line1, const std::string& line2)
{
    ::RenderTitleText(parts_.sheets.Text(), state_, line1, line2);
}
