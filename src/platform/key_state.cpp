#include "platform/key_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {
bool InRange(int code) { return code > 0 && code < 256; }
} // namespace

KeyReport KeyState::Query(int code)
{
    KeyReport report;
    if (!InRange(code))
        return report;
    report.down = down_[code] != 0;
    report.pressedSinceLastQuery = latched_[code] != 0;
    latched_[code] = 0;
    return report;
}

void KeyState::Press(int code)
{
    if (!InRange(code))
        return;
    down_[code] = 1;
    latched_[code] = 1;
}

void KeyState::Release(int code)
{
    if (InRange(code))
        down_[code] = 0;
}

bool KeyState::AnyDown() const
{
    return std::any_of(down_.begin(), down_.end(), [](std::uint8_t down) { return down != 0; });
}

void KeyState::ReleaseAll() { down_.fill(0); }

int KeyState::FromQtKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // the same codes as the key numbers
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::kEnter;
    case Qt::Key_Shift: return key::kShift;
    case Qt::Key_Control: return key::kControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return key::kAlt;
    case Qt::Key_Escape: return key::kEscape;
    case Qt::Key_Space: return key::kSpace;
    case Qt::Key_Left: return key::kLeft;
    case Qt::Key_Up: return key::kUp;
    case Qt::Key_Right: return key::kRight;
    case Qt::Key_Down: return key::kDown;
    case Qt::Key_Comma:
    case Qt::Key_Less: return key::kComma;
    case Qt::Key_Period:
    case Qt::Key_Greater: return key::kPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question: return key::kSlash;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return key::kOpenBracket;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return key::kCloseBracket;
    // the "\ _" key left of right Shift on Japanese keyboards
    case Qt::Key_Backslash:
    case Qt::Key_Underscore: return key::kUnderscore;
    default: return 0;
    }
}

void KeyState::Install()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool KeyState::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A press that propagates to parent widgets passes here again; it
        // only sets the same two flags. The presses auto-repeat sends while
        // a key is held are no new keystrokes: the key only stays down.
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = FromQtKey(key->key());
        if (!key->isAutoRepeat())
            Press(code);
        else if (InRange(code))
            down_[code] = 1;
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat sends release/press pairs while the key stays held.
        if (!key->isAutoRepeat())
            Release(FromQtKey(key->key()));
        break;
    }
    case QEvent::ApplicationDeactivate: ReleaseAll(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
