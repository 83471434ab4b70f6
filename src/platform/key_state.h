#pragma once

#include <QObject>

#include <array>
#include <cstdint>

// The keys the player polls, by the numbers the key state keeps them under.
// The letters are their capitals' codes ('A'..'Z'), the digits theirs.
namespace key {
constexpr int kEnter = 0x0D;
constexpr int kShift = 0x10;
constexpr int kControl = 0x11;
constexpr int kAlt = 0x12;
constexpr int kEscape = 0x1B;
constexpr int kSpace = 0x20;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kComma = 0xBC;        // , and <
constexpr int kPeriod = 0xBE;       // . and >
constexpr int kSlash = 0xBF;        // / and ?
constexpr int kOpenBracket = 0xDB;  // [ and {
constexpr int kCloseBracket = 0xDD; // ] and }
constexpr int kUnderscore = 0xE2;   // the key beside the right Shift on a Japanese keyboard
} // namespace key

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

    KeyReport Query(int code);

    // Reads a key and throws the answer away (clears its latch).
    void Discard(int code) { Query(code); }

    // Records a press or release; the event filter calls these, tests too.
    void Press(int code);
    void Release(int code);
    // Whether any key the player polls is held down now.
    bool AnyDown() const;
    // Forgets which keys are held (their releases may go to another program).
    void ReleaseAll();

    // The key number a Qt key stands for, or 0 when the player polls no such key.
    static int FromQtKey(int qtKey);

    // Installs the filter on the running application.
    void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<std::uint8_t, 256> down_{};
    std::array<std::uint8_t, 256> latched_{};
};
