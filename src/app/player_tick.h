#pragma once

#include "app/player_parts.h"
#include "app/tick_rest.h"
#include "app/tick_stats.h"
#include "skin/draw_skin.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ControlBar;
class PlayerWindows;
class QTimer;

// The tick: everything that is not an immediate answer to input happens
// here, in a fixed order, on the one timer of the program: input read, then
// the steps that act, then the bar drawn. The first tick starts the player
// up; the tick that finds a quit asked for ends it.
class PlayerTick {
public:
    static constexpr int kIntervalMs = 30;

    // The timer runs from here on; it ends with the tick.
    PlayerTick(PlayerParts& parts, PlayerWindows& windows, ControlBar& bar,
               std::vector<std::string> arguments);
    ~PlayerTick();
    PlayerTick(const PlayerTick&) = delete;
    PlayerTick& operator=(const PlayerTick&) = delete;

    // Runs once per timer tick.
    void OnTimer();
    // Opens and plays the play list entry at currentIndex.
    void OpenCurrentEntry();

    // Something came for the tick from outside the window system (the media
    // controls, a signal): a resting tick beats at its interval again.
    void Wake() { rest_->Wake(); }
    // Whether the tick beats slowly, the player standing still.
    bool Resting() const { return rest_->Resting(); }
    TickPace Pace() const { return rest_->Pace(); }
    // The tick that runs now replaced the list: the gap to the next is not
    // measured.
    void SkipNextGap() { stats_.SkipNextGap(); }
    QTimer* Timer() const { return timer_.get(); }
    // The bar's frame last handed to the screen.
    const QImage& Frame() const { return shownFrame_; }

    // Saves everything the quit saves, without closing anything: for a
    // display lost, on whichever thread must do it.
    void SaveEverything();

    // Runs after each main tick, when set: the media controls report
    // what changed.
    std::function<void()> afterMainTick;

private:
    // The first tick's start-up work, the background reload and the quit
    // (player_tick_start_up.cpp).
    void StartUp();
    void ReloadBackground();
    void Quit();
    // The keyboard, read on every tick, and what it asked for.
    void KeyboardStep();
    // Every main tick: what input left, the position, the panel and editor,
    // the timers, then the bar or full screen's own step.
    void MainTick();
    // What the desktop's media controls asked for (player_tick_remote.cpp).
    void RemoteStep();
    // The control panel's requests, while full screen shows it.
    void PanelStep();
    // Full screen while the control panel is hidden.
    void FullScreenStep();
    // The bar stepped on, composed and sent to the screen when it changed.
    void ShowBar();
    // What changed of the kept values is saved a moment later.
    void NoticeChanges();
    // How slowly the timer may beat after this tick: at rest with nothing
    // open, nothing held or counting and the bar unchanged; striding while
    // only the bar's slow motions go on.
    TickPace AllowedPace() const;

    PlayerParts& parts_;
    PlayerState& state_;
    PlayerWindows& windows_;
    ControlBar& bar_;
    std::vector<std::string> arguments_;
    // The speed whose label the text canvas holds (100: none printed).
    int speedPrinted_ = 100;
    // A list file named on the command line gave nothing to play: while the
    // list stays empty, the last play list is kept as it was.
    bool namedListGaveNothing_ = false;
    std::unique_ptr<QTimer> timer_;
    std::unique_ptr<TickRest> rest_;
    TickStats stats_{kIntervalMs};
    bool barChanged_ = false; // this tick sent a changed bar to the screen
    // The bar is composed into frame_; one that differs from shownFrame_
    // changes places with it, so neither is copied and the next composition
    // writes into an image nothing else shares.
    QImage frame_;
    QImage shownFrame_; // the frame last handed to the screen, which it paints
    BarLook shownLook_; // what the last composed frame shows
};
