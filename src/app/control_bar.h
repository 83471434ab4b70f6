#pragma once

class BarMouse;
class QScrollBar;
class QWidget;
class SettingsDialog;

// What the tick and the player's other windows need of the control bar, and
// no more: its window (placed, stacked, repainted, told apart from a
// dialog), its mouse (the media controls press its controls), and its few
// calls. MainWindow is the bar; this keeps PlayerTick and PlayerWindows from
// knowing it, as it owns them.
class ControlBar {
public:
    virtual QWidget& Window() = 0;
    virtual BarMouse& Mouse() = 0;
    // The bar is being moved with the pointer.
    virtual bool FollowsPointer() const = 0;
    // The out-of-sight scroll bar that takes the keyboard's focus.
    virtual QScrollBar* FocusTarget() const = 0;
    // The first tick's part for the bar: at its place, shown, titled, shaped.
    virtual void PresentAtStart() = 0;
    // The bar to the front and active, from minimised too.
    virtual void RaiseToFront() = 0;
    // The settings dialog while it is open, else none.
    virtual SettingsDialog* OpenSettings() const = 0;
    // The bar's modal loop ends: the player quits.
    virtual void Finish() = 0;

protected:
    ControlBar() = default;
    ~ControlBar() = default;
    ControlBar(const ControlBar&) = default;
    ControlBar& operator=(const ControlBar&) = default;
};
