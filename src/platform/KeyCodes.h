// The phone key codes the game understands, and the host's own codes that
// travel beside them through the input tables.
#pragma once

namespace vt::key {

inline constexpr int kUp = -1;
inline constexpr int kDown = -2;
inline constexpr int kLeft = -3;
inline constexpr int kRight = -4;
inline constexpr int kSoftLeft = -6;
inline constexpr int kSoftRight = -7;
inline constexpr int kClear = -8;
inline constexpr int kStar = 42;  // "*"
inline constexpr int kHash = 35;  // "#"
inline constexpr int kNum0 = 48;  // "0".."9" are 48..57
inline constexpr int kNum1 = 49;
inline constexpr int kNum2 = 50;
inline constexpr int kNum3 = 51;
inline constexpr int kNum4 = 52;
inline constexpr int kFire = 53;  // "5"
inline constexpr int kNum6 = 54;
inline constexpr int kNum7 = 55;
inline constexpr int kNum8 = 56;
inline constexpr int kNum9 = 57;

// Host codes, never sent to the game as such.
inline constexpr int kHashTap = -101;          // tap "#" (press and release at once)
inline constexpr int kOverlayToggle = -999;    // the touch overlay's show/hide button

// Directions are the arrow codes and the keypad digits 2, 4, 6, 8.
constexpr bool isDirectionKey(int code) {
    return (code >= kRight && code <= kUp) || code == kNum2 || code == kNum4 || code == kNum6 || code == kNum8;
}

}  // namespace vt::key
