// The full-screen control panel: what its real widgets record for the tick,
// the tick's part that carries the requests out (as the device sees it), and
// the panel's window coming and going with full screen while its values and
// requests stay.
#include "app/main_window.h"
#include "platform/desktop_window.h"
#include "playback/panel_requests.h"
#include "playback/panel_step.h"
#include "skin/control_panel.h"
#include "skin/full_screen_window.h"
#include "skin/scan_line_mask.h"
#include "support/bar_on_clip.h"
#include "support/recording_device.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Holds the values, settings and pending requests a ControlPanel is built on, so a test can act on
// the real widgets and then read what they recorded. The three records are declared before panel,
// so they already exist when the panel is made from them.
struct PanelRig {
    PanelValues values;
    Settings settings;
    PanelRequests asks;
    std::unique_ptr<ControlPanel> panel = std::make_unique<ControlPanel>(values, settings, asks);

    // Looks a child up by object name; a miss is reported with the name as a non-fatal failure and
    // null is returned.
    template <typename W>
    W* Find(const char* name)
    {
        W* w = panel->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) { Find<QAbstractButton>(name)->click(); }
    QString Text(const char* name) { return Find<QLineEdit>(name)->text(); }
    // The thumb dragged to v and let go, as the mouse does it.
    static void Drag(QScrollBar* bar, int v)
    {
        bar->setSliderDown(true);
        bar->setSliderPosition(v);
        bar->setSliderDown(false);
    }
};

// Each case acts on a fresh rig, then takes requests in the listed order; a take changes what
// later takes return, so the order is part of what is checked (kButtonPressed reads 3 before the
// code is taken and 0 after).
TEST(ControlPanelWidgets, EdgeCasesThroughTheControls)
{
    using R = PanelRequest;
    // positionBar and volumeBar are the bars' expected values, -1 leaving that bar unchecked;
    // texts pairs a line edit's object name with its expected text.
    struct Case {
        const char* name;
        std::function<void(PanelRig&)> act;
        std::vector<std::pair<R, int>> takes; // taken in this order
        int positionBar;                      // -1: not looked at
        int volumeBar;
        std::vector<std::pair<const char*, const char*>> texts;
    } cases[] = {
        {"two PLAY/PAUSE clicks before a tick leave one request, the second's code",
         [](PanelRig& r) {
             // Two clicks before any take still leave a single pending press, carrying the second
             // click's code, 1.
             r.Click("playPause");
             r.Click("playPause");
         },
         {{R::kButtonPressed, 3},
          {R::kButtonCode, 1},
          {R::kButtonPressed, 0},
          {R::kButtonCode, 10}},
         -1,
         -1,
         {}},
        {"a third click starts again at 0",
         [](PanelRig& r) {
             // The code moves with each click: after the third it is 0 again, where the second
             // left 1.
             for (int i = 0; i < 3; ++i)
                 r.Click("playPause");
         },
         {{R::kButtonPressed, 3}, {R::kButtonCode, 0}},
         -1,
         -1,
         {}},
        {"NEXT and BACK, the later wins",
         [](PanelRig& r) {
             // Only one button request is held, so the later BACK replaces NEXT and its code, 3,
             // is taken.
             r.Click("next");
             r.Click("back");
         },
         {{R::kButtonPressed, 3}, {R::kButtonCode, 3}},
         -1,
         -1,
         {}},
        {"page right at 2046 stops at 2048",
         [](PanelRig& r) {
             // The bar runs 0 to 2048 whatever the length, so position 6138 of 6144 shows as 6138
             // × 2048 / 6144 = 2046; the page step is clamped at 2048, whose seek target is the
             // whole length, 6144.
             r.panel->SetPanelBar(PanelBarKind::kLength, 6144);
             r.panel->SetPanelBar(PanelBarKind::kPosition, 6138);
             QTest::keyClick(r.panel->PositionBar(), Qt::Key_PageUp);
         },
         {{R::kPositionMoved, 1}, {R::kSeekTarget, 6144}, {R::kPositionMoved, 0}},
         2048,
         -1,
         {}},
        {"the keys: Left and Right by one, Page Down five back, Home to the start",
         [](PanelRig& r) {
             // With a length of 2048 the bar and the seek target share one scale, so each key's
             // bar place is also its seek target: a single step is 1 and a page step 5.
             r.panel->SetPanelBar(PanelBarKind::kLength, 2048);
             r.panel->SetPanelBar(PanelBarKind::kPosition, 100);
             QScrollBar* bar = r.panel->PositionBar();
             for (auto [key, place] : {std::pair{Qt::Key_Left, 99},
                                       {Qt::Key_Right, 100},
                                       {Qt::Key_PageDown, 95},
                                       {Qt::Key_End, 2048}}) {
                 QTest::keyClick(bar, key);
                 EXPECT_EQ(r.values.seekTarget, place) << key;
             }
             // Only the latest position request is held: after five keys one take reports a move,
             // with the Home key's target 0.
             QTest::keyClick(bar, Qt::Key_Home);
         },
         {{R::kPositionMoved, 1}, {R::kSeekTarget, 0}},
         0,
         -1,
         {}},
        {"steps of one to the right go on past the tick's echo of the seek",
         [](PanelRig& r) {
             // At 440 of 3000 the bar shows 440 × 2048 / 3000 ≈ 300.4, that is 300. Three Right
             // steps must end at 303 with target 443, so feeding each target back into the bar
             // must never pull the thumb back a step.
             r.panel->SetPanelBar(PanelBarKind::kLength, 3000);
             r.panel->SetPanelBar(PanelBarKind::kPosition, 440); // 300.4 on the bar
             for (int i = 0; i < 3; ++i) {
                 QTest::keyClick(r.panel->PositionBar(), Qt::Key_Right);
                 // The tick seeks there and sets the bar from the position.
                 r.panel->SetPanelBar(PanelBarKind::kPosition, r.values.seekTarget);
             }
         },
         {{R::kPositionMoved, 1}, {R::kSeekTarget, 443}},
         303,
         -1,
         {}},
        {"volume bar at 15 is level 0",
         [](PanelRig& r) { PanelRig::Drag(r.panel->VolumeBar(), 15); },
         {{R::kVolumeMoved, 2}, {R::kVolumeLevel, 0}, {R::kVolumeMoved, 0}},
         -1,
         15,
         {}},
        {"volume bar at 16 is level 1",
         [](PanelRig& r) { PanelRig::Drag(r.panel->VolumeBar(), 16); },
         {{R::kVolumeMoved, 2}, {R::kVolumeLevel, 1}},
         -1,
         16,
         {}},
        {"volume bar at 2048 is level 255",
         [](PanelRig& r) { PanelRig::Drag(r.panel->VolumeBar(), 2048); },
         {{R::kVolumeMoved, 2}, {R::kVolumeLevel, 255}},
         -1,
         2048,
         {}},
        {"size down at 100% stays there and still reports",
         [](PanelRig& r) {
             // Index 0 is the lowest mode; stepping down leaves it at 100% yet still raises a
             // size-mode request.
             r.values.sizeModeIndex = 0;
             r.Click("sizeModeDown");
         },
         {{R::kSizeModeChanged, 4}, {R::kSizeModeChanged, 0}},
         -1,
         -1,
         {{"sizeMode", "100%"}}},
        {"size up stops at FULL2",
         [](PanelRig& r) {
             // Three steps up from the rig's starting index end on FULL2, the last mode, however
             // many of them overrun it.
             for (int i = 0; i < 3; ++i)
                 r.Click("sizeModeUp");
         },
         {{R::kSizeModeChanged, 4}},
         -1,
         -1,
         {{"sizeMode", "FULL2"}}},
        {"with a length of 0 the bar stays at the start",
         [](PanelRig& r) {
             // Setting the bar from the tick's side raises no position request, and with a zero
             // length the bar is held at 0.
             r.panel->SetPanelBar(PanelBarKind::kLength, 0);
             r.panel->SetPanelBar(PanelBarKind::kPosition, 5000);
         },
         {{R::kPositionMoved, 0}},
         0,
         -1,
         {}},
        {"with a length of 0 the seek target is 0",
         [](PanelRig& r) {
             // The drag itself moves the thumb to 1000, but with no length to scale against the
             // seek target taken is 0.
             r.panel->SetPanelBar(PanelBarKind::kLength, 0);
             PanelRig::Drag(r.panel->PositionBar(), 1000);
         },
         {{R::kPositionMoved, 1}, {R::kSeekTarget, 0}},
         1000,
         -1,
         {}},
        {"a position past a growing file's length stands at the end",
         [](PanelRig& r) {
             // A position beyond the length is clamped to the bar's end, 2048, and raises no
             // request.
             r.panel->SetPanelBar(PanelBarKind::kLength, 1000);
             r.panel->SetPanelBar(PanelBarKind::kPosition, 1500);
         },
         {},
         2048,
         -1,
         {}},
        {"the mask sizes and the mode stay in range",
         [](PanelRig& r) {
             // 25 is the top mask size and 6, shown as Mode5, the top mode, so the up clicks
             // change nothing; the bottom size, 0 by default, stays at 0 going down, then goes up
             // to 1, shown padded as " 1%".
             r.settings.lineMaskSize1 = 25;
             r.settings.scanLineMode = 6;
             r.Click("maskTopUp");
             r.Click("maskBottomDown");
             r.Click("scanModeUp");
             r.Click("maskBottomUp");
         },
         {},
         -1,
         -1,
         {{"maskTop", "25%"}, {"maskBottom", " 1%"}, {"scanMode", "Mode5"}}},
        {"mode down from Auto is Off, and stays there",
         [](PanelRig& r) {
             // Mode 1 is shown as Auto and 0 as Off; the second step down stays at Off.
             r.settings.scanLineMode = 1;
             r.Click("scanModeDown");
             r.Click("scanModeDown");
         },
         {},
         -1,
         -1,
         {{"scanMode", "Off"}}},
        {"the volume shown at 255 fills the bar",
         [](PanelRig& r) { r.panel->SetPanelBar(PanelBarKind::kVolume, 255); },
         {{R::kVolumeMoved, 0}},
         -1,
         2048,
         {}},
    };
    // A fresh rig per case, so no value or request carries over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelRig rig;
        c.act(rig);
        // Every take runs against the same values and asks, so each one sees what the take before
        // it left.
        for (const auto& [request, expected] : c.takes)
            EXPECT_EQ(TakePanelRequest(rig.values, rig.asks, request), expected) << int(request);
        if (c.positionBar >= 0) {
            EXPECT_EQ(rig.panel->PositionBar()->value(), c.positionBar);
        }
        if (c.volumeBar >= 0) {
            EXPECT_EQ(rig.panel->VolumeBar()->value(), c.volumeBar);
        }
        for (const auto& [name, text] : c.texts)
            EXPECT_EQ(rig.Text(name), QString::fromLatin1(text)) << name;
    }
}

TEST(ControlPanelWidgets, EveryControlWithItsCaptionAndTheBarsLaidOutForTheScreen)
{
    PanelRig rig;
    // Mask size 5 is shown padded to " 5%", mode 2 as "Mode1", size index 1 as "200%"; the bottom
    // mask, left at its default, shows " 0%".
    rig.settings.lineMaskSize1 = 5;
    rig.settings.scanLineMode = 2;
    rig.values.sizeModeIndex = 1;
    // ShowValues copies the settings and values into the line edits checked below.
    rig.panel->ShowValues();
    EXPECT_EQ(rig.Find<QPushButton>("back")->text(), "BACK");
    EXPECT_EQ(rig.Find<QPushButton>("playPause")->text(), "PLAY/PAUSE");
    EXPECT_EQ(rig.Find<QPushButton>("next")->text(), "NEXT");
    EXPECT_EQ(rig.Find<QCheckBox>("caption")->text(), "Caption");
    QStringList groups;
    for (QGroupBox* g : rig.panel->findChildren<QGroupBox*>())
        groups << g->title();
    EXPECT_EQ(groups, (QStringList{"LineMaskSize", "ScanLineMode", "MovieSize"}));
    EXPECT_EQ(rig.Text("maskTop"), " 5%");
    EXPECT_EQ(rig.Text("maskBottom"), " 0%");
    EXPECT_EQ(rig.Text("scanMode"), "Mode1");
    EXPECT_EQ(rig.Text("sizeMode"), "200%");
    // Find alone is the check: each spin button must exist under its name.
    for (const char* spin : {"maskTopUp", "maskTopDown", "maskBottomUp", "maskBottomDown",
                             "scanModeUp", "scanModeDown", "sizeModeUp", "sizeModeDown"})
        rig.Find<QToolButton>(spin);

    // At width 1024 the position bar spans 1024 − 200 = 824 pixels from x 10, and the volume bar
    // 150 from x 849, ending 25 short of the edge; both run to 2048 whatever the media's length or
    // volume.
    rig.panel->SetPanelBar(PanelBarKind::kLayout, 1024);
    EXPECT_EQ(rig.panel->PositionBar()->geometry(), QRect(10, 45, 824, 12));
    EXPECT_EQ(rig.panel->VolumeBar()->geometry(), QRect(849, 45, 150, 12));
    EXPECT_EQ(rig.panel->PositionBar()->maximum(), 2048);
    EXPECT_EQ(rig.panel->VolumeBar()->maximum(), 2048);
    // Every control lies inside the 72 rows and across the screen, the row
    // above the bars in order without overlap: on a 1024 screen as made, on
    // a 640 one (1280 at scale 2) squeezed, and as made again after that.
    for (const int width : {1024, 640, 1024}) {
        rig.panel->SetPanelBar(PanelBarKind::kLayout, width);
        // Right edge of the previous control in the row above the bars; each next one must start
        // strictly to its right, which expects the children in left-to-right order.
        int rowRight = 0;
        for (QWidget* w : rig.panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const std::string name = w->objectName().toStdString() + " at " + std::to_string(width);
            EXPECT_LE(w->geometry().bottom(), ControlPanel::kHeight - 1) << name;
            EXPECT_LE(w->geometry().right(), width - 1) << name;
            // A top above 45, the bars' top, marks a control of that row.
            if (w->geometry().top() < 45) {
                EXPECT_GT(w->geometry().left(), rowRight) << name;
                rowRight = w->geometry().right();
            }
        }
        // The caption box's exact place is checked at 1024 both before and after the squeeze to
        // 640, so laying out again restores it.
        if (width == 1024) {
            EXPECT_EQ(rig.Find<QCheckBox>("caption")->geometry(), QRect(640, 10, 90, 26));
        }
    }

    // The check box keeps the record's value.
    rig.Click("caption");
    // A click writes captionChecked into the values at once; SetCaptionCheck goes the other way,
    // from the record to the box.
    EXPECT_TRUE(rig.values.captionChecked);
    rig.panel->SetCaptionCheck(false);
    EXPECT_FALSE(rig.Find<QCheckBox>("caption")->isChecked());
}

// The tick's part, against the recording device: the position is polled
// 1500 of 3000.
struct PanelStepTest : RecordingDevice<> {
    WaveOut waveOut;
    // Fixed replies to the two status queries, so every PanelStep here sees position 1500 and
    // length 3000.
    void SetUp() override
    {
        port.replies["status movie position"] = "1500";
        port.replies["status movie length"] = "3000";
    }
};

TEST_F(PanelStepTest, EachRequestAsTheDeviceSeesIt)
{
    // sent lists only what PanelStep sends after its two polls; pending is the shared action left
    // for the tick to carry out; positionBar is the bar expected from the position.
    struct Case {
        const char* name;
        std::function<void(PlayerState&)> setUp;
        std::vector<std::string> sent; // after the two polls
        Action pending;
        int position;
        int positionBar;
        bool relayout, focusBack;
    } cases[] = {
        {"no request: the bar follows playback",
         [](PlayerState&) {},
         {},
         Action::kNone,
         1500,
         1024,
         false,
         false},
        {"a seek while paused",
         [](PlayerState& s) {
             // Paused, the seek goes out as a plain seek, and the bar is set from the target: 750
             // × 2048 / 3000 = 512.
             s.transport.paused = true;
             s.requests.panel.positionMoved = true;
             s.windows.panel.seekTarget = 750;
         },
         {"seek movie to 750"},
         Action::kNone,
         750,
         512,
         false,
         true},
        {"a seek while playing",
         [](PlayerState& s) {
             // Playing, the seek goes out as play from the target; 2999 × 2048 / 3000 ≈ 2047.3
             // gives bar 2047.
             s.requests.panel.positionMoved = true;
             s.windows.panel.seekTarget = 2999;
         },
         {"play movie from 2999"},
         Action::kNone,
         2999,
         2047,
         false,
         true},
        {"NEXT while paused: a frame on",
         [](PlayerState& s) {
             // Paused, NEXT is carried out here as a one-step seek, 1500 to 1501; playing, it is
             // only passed on as Action::kNext with nothing sent.
             s.transport.paused = true;
             PressNext(s.windows.panel, s.requests.panel);
         },
         {"seek movie to 1501"},
         Action::kNone,
         1501,
         1024,
         false,
         true},
        {"BACK while paused: a frame back",
         [](PlayerState& s) {
             s.transport.paused = true;
             PressBack(s.windows.panel, s.requests.panel);
         },
         {"seek movie to 1499"},
         Action::kNone,
         1499,
         1024,
         false,
         true},
        {"NEXT while playing",
         [](PlayerState& s) { PressNext(s.windows.panel, s.requests.panel); },
         {},
         Action::kNext,
         1500,
         1024,
         false,
         true},
        {"BACK while playing",
         [](PlayerState& s) { PressBack(s.windows.panel, s.requests.panel); },
         {},
         Action::kPrevious,
         1500,
         1024,
         false,
         true},
        {"PLAY/PAUSE while playing pauses",
         [](PlayerState& s) { PressPlayPause(s.windows.panel, s.requests.panel); },
         {},
         Action::kPause,
         1500,
         1024,
         false,
         true},
        {"PLAY/PAUSE while paused plays",
         [](PlayerState& s) {
             // Two presses before the step; only the second press's code is taken, and while
             // paused it gives Action::kPlay.
             s.transport.paused = true;
             PressPlayPause(s.windows.panel, s.requests.panel);
             PressPlayPause(s.windows.panel, s.requests.panel);
         },
         {},
         Action::kPlay,
         1500,
         1024,
         false,
         true},
        {"PLAY/PAUSE with nothing open does nothing",
         [](PlayerState& s) {
             // With nothing open the press yields no action and no focusBack, yet it is still
             // cleared, as the loop's last check requires.
             s.transport.mediaClosed = true;
             PressPlayPause(s.windows.panel, s.requests.panel);
         },
         {},
         Action::kNone,
         1500,
         1024,
         false,
         false},
        {"the size mode lays the picture out again",
         [](PlayerState& s) {
             // A size step reports relayout even when the index cannot go lower.
             s.windows.panel.sizeModeIndex = 0;
             StepSizeMode(s.windows.panel, s.requests.panel, -1);
         },
         {},
         Action::kNone,
         1500,
         1024,
         true,
         false},
    };
    // state and the port's log are reset per case, so the two status polls lead every expected
    // command list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state = PlayerState{};
        port.commands.clear();
        c.setUp(state);
        const PanelStepOutcome out = PanelStep(state, device, waveOut);
        std::vector<std::string> expected{"status movie position", "status movie length"};
        expected.insert(expected.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(port.commands, expected);
        EXPECT_EQ(state.requests.shared.action, c.pending);
        EXPECT_EQ(state.transport.position, c.position);
        EXPECT_EQ(state.windows.panel.positionBar, c.positionBar);
        // The length comes from the poll, 3000, whatever the request.
        EXPECT_EQ(state.windows.panel.mediaLength, 3000);
        EXPECT_EQ(out.relayout, c.relayout);
        EXPECT_EQ(out.focusBack, c.focusBack);
        // Each request is taken once.
        EXPECT_FALSE(state.requests.panel.positionMoved || state.requests.panel.button.has_value()
                     || state.requests.panel.sizeModeChanged);
    }
}

// A wave level L is written as L × 257 into each 16-bit channel, so 128 gives 0x8080 twice and 255
// gives 0xFFFF twice. The control bar's own level runs to 58: 128 × 58 / 255 ≈ 29.1 gives 29.
TEST_F(PanelStepTest, TheVolumeGoesToBothChannelsAndTheSizeModeAndCaptionAreTaken)
{
    struct Case {
        int bar;
        bool knobDragged;
        std::uint32_t volume;
        int level;
    } cases[] = {
        {2048, false, 0xFFFFFFFFu, 58},
        {0, false, 0u, 0},
        {1032, false, 0x80808080u, 29}, // level 128
        {0, true, 0x12341234u, 7},      // the bar's knob has the volume meanwhile
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        state = PlayerState{};
        // Volume and bar level start away from the cases' results, so the dragged case can show
        // that both are left alone.
        waveOut.SetVolume(0x12341234u);
        state.bar.volumeLevel = 7;
        state.bar.seekDrag = c.knobDragged ? KnobDrag::kFollowing : KnobDrag::kNone;
        // A thumb-track scroll to the case's bar value records a volume request as a drag would.
        ScrollPanelBar(state.windows.panel, state.requests.panel, PanelBar::kVolume,
                       PanelScroll::kThumbTrack, 0, c.bar);
        PanelStep(state, device, waveOut);
        EXPECT_EQ(waveOut.GetVolume(), c.volume);
        EXPECT_EQ(state.bar.volumeLevel, c.level);
        EXPECT_FALSE(state.requests.panel.volumeMoved);
    }

    state = PlayerState{};
    // One step takes both requests: the size mode stepped up from index 2 is stored as
    // fullScreenSizeMode 4, and the toggled caption sets captionOn.
    state.windows.panel.sizeModeIndex = 2;
    StepSizeMode(state.windows.panel, state.requests.panel, +1);
    ToggleCaption(state.windows.panel);
    EXPECT_TRUE(PanelStep(state, device, waveOut).relayout);
    EXPECT_EQ(state.settings.fullScreenSizeMode, 4);
    EXPECT_TRUE(state.settings.captionOn);
}

// The panel's window with the control bar, on the recording device.
struct PanelWindowTest : BarOnClip {
    // Searches the live panel window, so it may be called only while Panel() is non-null, that is,
    // during full screen.
    template <typename W>
    W* Find(const char* name)
    {
        W* w = window->Windows().Panel()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Exact match against every command the port logged since the last clear.
    bool Sent(const std::string& command)
    {
        return std::find(port.commands.begin(), port.commands.end(), command)
               != port.commands.end();
    }
    // rfind from position 0 can match only at the start, so this is a prefix test.
    bool SentStarting(const std::string& prefix)
    {
        return std::any_of(port.commands.begin(), port.commands.end(),
                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
};

TEST_F(PanelWindowTest, TheWindowGoesWithFullScreenAndItsValuesAndRequestsStay)
{
    state.settings.lineMaskSize1 = 3;
    state.settings.captionOn = true;
    waveOut.SetVolume(0x80808080u); // the left channel: 128 of 255
    // Entering full screen builds the panel window hidden but already filled from the settings and
    // the current volume.
    window->Windows().EnterFullScreen();
    ASSERT_NE(window->Windows().Panel(), nullptr);
    EXPECT_FALSE(window->Windows().Panel()->isVisible()); // until a click shows it
    EXPECT_TRUE(Find<QCheckBox>("caption")->isChecked());
    EXPECT_EQ(Find<QScrollBar>("positionBar")->geometry(), QRect(10, 45, screen.width() - 200, 12));

    window->Windows().TogglePanel();
    EXPECT_TRUE(window->Windows().Panel()->isVisible());
    // Shown, the panel takes the bottom 72 rows across the whole screen.
    EXPECT_EQ(window->Windows().Panel()->geometry(),
              QRect(0, screen.height() - 72, screen.width(), 72));
    // The left channel's level 128 maps to bar 128 × 8 + 8 = 1032.
    EXPECT_EQ(Find<QScrollBar>("volumeBar")->value(), 128 * 8 + 8);
    EXPECT_EQ(Find<QLineEdit>("maskTop")->text(), " 3%");

    // Used, and left before the tick came: the mask size is kept, the volume
    // request stays for the next full screen, the seek does not.
    Find<QToolButton>("maskTopUp")->click();
    // Both bars now hold requests that no tick takes before the window goes.
    Find<QScrollBar>("volumeBar")->triggerAction(QAbstractSlider::SliderToMaximum);
    Find<QScrollBar>("positionBar")->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // Leaving destroys the window; the mask click had already written settings, 3 to 4.
    window->Windows().LeaveFullScreen();
    EXPECT_EQ(window->Windows().Panel(), nullptr);
    EXPECT_EQ(state.settings.lineMaskSize1, 4);

    window->Windows().EnterFullScreen();
    ASSERT_NE(window->Windows().Panel(), nullptr);
    EXPECT_EQ(Find<QLineEdit>("maskTop")->text(), " 4%");
    // The new window starts its position bar at 0: the earlier page step went with the old window.
    EXPECT_EQ(Find<QScrollBar>("positionBar")->value(), 0);
    window->Windows().TogglePanel();
    port.commands.clear();
    // The first tick with the panel shown takes the volume request kept from the old window:
    // maximum, so 0xFFFFFFFF and bar level 58, yet no seek or play-from.
    window->Tick().OnTimer();
    EXPECT_EQ(waveOut.GetVolume(), 0xFFFFFFFFu);
    EXPECT_EQ(state.bar.volumeLevel, 58);
    EXPECT_FALSE(SentStarting("play movie from") || SentStarting("seek movie to"));

    // Notification 7 takes only the window.
    window->Windows().DestroyControlPanel();
    EXPECT_EQ(window->Windows().Panel(), nullptr);
    // Destroying the control panel alone leaves full screen on.
    EXPECT_TRUE(state.windows.fullScreen);
    window->Tick().OnTimer(); // the panel's part runs on its values without a window
    window->Windows().LeaveFullScreen();
}

TEST_F(PanelWindowTest, TheTickTakesThePanelOnlyWhileItShows)
{
    window->Windows().EnterFullScreen();
    Find<QPushButton>("next")->click();
    port.commands.clear();
    window->Tick().OnTimer();
    // While the panel is hidden its part of the tick does not run: no length query, and the NEXT
    // stays pending.
    EXPECT_FALSE(Sent("status movie length"));
    EXPECT_TRUE(state.requests.panel.button.has_value());

    window->Windows().TogglePanel();
    Find<QToolButton>("sizeModeDown")->click(); // FULL2 to FULL1
    Find<QCheckBox>("caption")->click();
    port.commands.clear();
    // One tick with the panel shown takes all three requests and the NEXT left from before.
    window->Tick().OnTimer();
    EXPECT_TRUE(Sent("status movie length"));
    EXPECT_EQ(state.settings.fullScreenSizeMode, 4);
    EXPECT_TRUE(SentStarting("put movie destination at ")) << "laid out again";
    EXPECT_TRUE(state.settings.captionOn);
    // The NEXT left while hidden was taken now: the next entry was asked for.
    EXPECT_FALSE(state.requests.panel.button.has_value());
    // The position bar follows the poll: 1200 of 3000.
    port.commands.clear();
    window->Tick().OnTimer();
    // 1200 × 2048 / 3000 = 819.2, shown as 819.
    EXPECT_EQ(Find<QScrollBar>("positionBar")->value(), 819);
    // The position twice a tick: the tick's own poll and the panel's; the
    // bar under full screen is not drawn and asks for nothing.
    EXPECT_EQ(std::count(port.commands.begin(), port.commands.end(), "status movie position"), 2);

    // Hiding keeps the window, only no longer visible.
    window->Windows().TogglePanel();
    EXPECT_FALSE(window->Windows().Panel()->isVisible());
    window->Windows().LeaveFullScreen();
}

// A new entry opened while the panel shows (its NEXT, the end of a file, a
// media key) plays: the layout under the panel holds no resume back.
TEST_F(PanelWindowTest, AnEntryOpenedWhileThePanelShowsPlays)
{
    window->Windows().EnterFullScreen();
    window->Windows().TogglePanel();
    ASSERT_TRUE(state.windows.panelShown);
    const struct {
        const char* how;
        std::function<void()> ask;
    } ways[] = {
        {"the panel's NEXT", [&] { Find<QPushButton>("next")->click(); }},
        {"the end of the file", [&] { state.requests.shared.action = Action::kEndOfMedia; }},
        {"a media key's Next",
         [&] { state.requests.remote.commands.push_back(RemoteCommand::kNext); }},
    };
    for (const auto& way : ways) {
        port.commands.clear();
        way.ask();
        // Three ticks are given for each way to open the next entry and start it.
        for (int tick = 0; tick < 3; ++tick)
            window->Tick().OnTimer();
        // Only commands from the first open onward count, and of them only transport ones; the
        // last must be play movie.
        const auto open =
            std::find_if(port.commands.begin(), port.commands.end(),
                         [](const std::string& c) { return c.rfind("open ", 0) == 0; });
        ASSERT_NE(open, port.commands.end()) << way.how;
        std::vector<std::string> transport;
        for (auto c = open; c != port.commands.end(); ++c)
            if (*c == "play movie" || *c == "pause movie" || *c == "stop movie"
                || c->rfind("seek movie to ", 0) == 0)
                transport.push_back(*c);
        ASSERT_FALSE(transport.empty()) << way.how;
        EXPECT_EQ(transport.back(), "play movie") << way.how;
        EXPECT_FALSE(state.transport.paused) << way.how;
        // The first PLAY/PAUSE then pauses.
        port.commands.clear();
        Find<QPushButton>("playPause")->click();
        // Two ticks are given for the press to reach the device as pause movie.
        window->Tick().OnTimer();
        window->Tick().OnTimer();
        EXPECT_TRUE(Sent("pause movie")) << way.how;
        EXPECT_TRUE(state.transport.paused) << way.how;
        // A play action is queued and ticked so the next way does not begin paused.
        state.requests.shared.action = Action::kPlay;
        window->Tick().OnTimer();
    }
    window->Windows().LeaveFullScreen();
}

TEST_F(PanelWindowTest, TheMaskSizesApplyFromTheFirstFullScreen)
{
    state.settings.lineMaskSize1 = 10;
    window->Windows().EnterFullScreen();
    EXPECT_TRUE(state.video.maskEnabled);
    ASSERT_NE(window->Windows().FullScreen()->Mask(), nullptr);
    // The percentage applies to whole hundredths of the height, divided first: a 768 screen gives
    // 10 × 7 = 70 rows.
    const int topRows = 10 * (screen.height() / 100);
    // Screen row r is mask row r + 20.
    EXPECT_TRUE(
        window->Windows().FullScreen()->Mask()->Region().contains(QPoint(5, 20 + topRows - 1)));
    // The mask covers the last top row, topRows − 1, and not the row just past its edge.
    EXPECT_FALSE(
        window->Windows().FullScreen()->Mask()->Region().contains(QPoint(5, 20 + topRows + 1)));
    window->Windows().LeaveFullScreen();
}

} // namespace
