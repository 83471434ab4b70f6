#include "platform/key_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {
bool InRange(int virtualKey) { return virtualKey > 0 && virtualKey < 256; }
} // namespace

KeyReport KeyState::Query(int virtualKey)
{
    KeyReport report;
    if (!InRange(virtualKey))
        return report;
    report.down = down_[virtualKey] != 0;
    report.pressedSinceLastQuery = latched_[virtualKey] != 0;
    latched_[virtualKey] = 0;
    return report;
}

void KeyState::Press(int virtualKey)
{
    if (!InRange(virtualKey))
        return;
    down_[virtualKey] = 1;
    latched_[virtualKey] = 1;
}

void KeyState::Release(int virtualKey)
{
    if (InRange(virtualKey))
        down_[virtualKey] = 0;
}

bool KeyState::AnyDown() const
{
    return std::any_of(down_.begin(), down_.end(), [](std::uint8_t down) { return down != 0; });
}

void KeyState::ReleaseAll() { down_.fill(0); }

int KeyState::FromQtKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // same codes as the virtual keys
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    // the "\ _" key left of right Shift on Japanese keyboards
    case Qt::Key_Backslash:
    case Qt::Key_Underscore: return VK_OEM_102;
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
    case QEvent::KeyPress:
        // A press that propagates to parent widgets passes here again; it
        // only sets the same two flags.
        Press(FromQtKey(static_cast<QKeyEvent*>(event)->key()));
        break;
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
