#pragma once

// The keys of the index pad, as padKey names them, and where each lies on
// the bar while the pad is shown. 1-9 are the digits.
namespace pad {
constexpr int kZero = 10;
constexpr int kPlusTen = 11;
constexpr int kClear = 12;
constexpr int kJumpBack = 13;    // - BACK
constexpr int kJumpForward = 14; // NEXT +
constexpr int kAddPoint = 15;    // ENTER
constexpr int kDeletePoint = 16; // ERASE
constexpr int kKeyCount = 16;

struct KeyRect {
    int x, y, width, height;
};
inline constexpr KeyRect kKeys[kKeyCount + 1] = {
    {0, 0, 0, 0}, // no key 0
    {316, 59, 13, 11}, {330, 59, 13, 11}, {344, 59, 13, 11}, // 1 2 3
    {316, 47, 13, 11}, {330, 47, 13, 11}, {344, 47, 13, 11}, // 4 5 6
    {316, 35, 13, 11}, {330, 35, 13, 11}, {344, 35, 13, 11}, // 7 8 9
    {316, 71, 13, 11}, {330, 71, 13, 11}, {344, 71, 13, 11}, // 0 +10 CL
    {316, 19, 35, 13},                                       // - BACK
    {352, 19, 35, 13},                                       // NEXT +
    {358, 55, 29, 15},                                       // ENTER
    {358, 71, 29, 11},                                       // ERASE
};

// The key under the pointer, edges included; 0 for none. The keys do not
// overlap, so the order of the test does not matter.
inline int KeyAt(int x, int y)
{
    for (int key = 1; key <= kKeyCount; ++key) {
        const KeyRect& k = kKeys[key];
        if (x >= k.x && x <= k.x + k.width && y >= k.y && y <= k.y + k.height)
            return key;
    }
    return 0;
}
} // namespace pad
