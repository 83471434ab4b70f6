#pragma once

#include "playback/panel_requests.h"
#include "player_state.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

// The control panel of full screen: a frameless bar of ordinary widgets, 72
// rows high along the bottom of the screen, with BACK, PLAY/PAUSE and NEXT,
// the mask sizes, the scan-line mode and the size mode with their up/down
// buttons, the "Caption" check box, and the position and volume bars. Its
// controls only record into the panel's record (PanelValues), the settings
// they step (the scan-line mode and the mask sizes) and the requests, which
// the tick reads; the window itself comes and goes with full screen.
class ControlPanel : public QWidget {
public:
    static constexpr int kHeight = 72;
    // The row of buttons and settings, from the left edge to the right end
    // of "Caption" and a margin as wide as the left one.
    static constexpr int kRowWidth = 740;

    ControlPanel(PanelValues& values, Settings& settings, PanelRequests& asks);

    // What the record holds, onto the controls: the texts, the check box and
    // the bars (a bar the user is dragging is left under the pointer).
    void ShowValues();
    // SetPanelBar on the record, then onto the bars; kLayout lays the bars and
    // the row above them out for a screen `value` wide.
    void SetPanelBar(PanelBarKind kind, int value);
    void SetCaptionCheck(bool on);
    // Along the bottom of the screen, above the picture, shown.
    void Place(int screenWidth, int screenHeight);
    // The user is working one of the bars with the keyboard: a bar has the
    // focus, and the panel is the active window or a press on the bar has
    // asked for it to be (the window system answers a moment later). Its
    // arrow keys are then its own.
    bool HoldsKeys() const;

    QScrollBar* PositionBar() const { return positionBar_; }
    QScrollBar* VolumeBar() const { return volumeBar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QScrollBar* MakeBar(const char* name, PanelBar which);
    QPushButton* MakeButton(const char* name, const char* caption, int x, int width,
                            void (*press)(PanelValues&, PanelRequests&));
    // An up/down pair beside a text at (x, y) in parent, stepping by step().
    void MakeSpin(QWidget* parent, const char* name, int x, int y,
                  const std::function<void(int)>& step);
    void LayOutRow(int screenWidth);

    PanelValues& values_;
    Settings& settings_; // the scan-line mode and the mask sizes
    PanelRequests& asks_;
    QLineEdit* maskTop_ = nullptr;
    QLineEdit* maskBottom_ = nullptr;
    QLineEdit* scanMode_ = nullptr;
    QLineEdit* sizeMode_ = nullptr;
    QCheckBox* caption_ = nullptr;
    QScrollBar* positionBar_ = nullptr;
    QScrollBar* volumeBar_ = nullptr;
    std::vector<std::pair<QWidget*, QRect>> rowPlaces_; // every control but the bars, as made
    bool barPressed_ = false; // a bar was pressed since the panel was last shown
};
