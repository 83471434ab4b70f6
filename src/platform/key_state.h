#pragma once

#include <QObject>

#include <array>
#include <cstdint>

// Virtual-key numbers of the keys the player polls.
enum VirtualKey : int {
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    // 'A'..'Z' and '0'..'9' are their ASCII codes
    VK_OEM_COMMA = 0xBC,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,
    VK_OEM_4 = 0xDB,
    VK_OEM_6 = 0xDD,
    VK_OEM_102 = 0xE2,
};

// What one query of a key reports.
struct KeyReport {
    bool down = false;                  // held down now
    bool pressedSinceLastQuery = false; // went down since this key was last queried
};

// Keyboard state polled by the tick. An application-wide event filter records,
// per key, whether it is down and whether it was pressed since the last query
// of that key; a query returns both and clears the latch.
class KeyState : public QObject {
public:
    KeyState() = default;

    KeyReport Query(int virtualKey);

    // Reads a key and throws the answer away (clears its latch).
    void Discard(int virtualKey) { Query(virtualKey); }

    // Records a press or release; the event filter calls these, tests too.
    void Press(int virtualKey);
    void Release(int virtualKey);
    // Whether any key the player polls is held down now.
    bool AnyDown() const;
    // Forgets which keys are held (their releases may go to another program).
    void ReleaseAll();

    // The virtual key a Qt key stands for, or 0 when the player polls no such key.
    static int FromQtKey(int qtKey);

    // Installs the filter on the running application.
    void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<std::uint8_t, 256> down_{};
    std::array<std::uint8_t, 256> latched_{};
};
