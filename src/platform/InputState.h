// Held-direction, auto-repeat and touch-finger rules as a pure state machine.
// Each rule updates the state and appends the key actions the game must see;
// the event loop delivers them. Times are SDL ticks in milliseconds.
#pragma once

#include <cstdint>
#include <vector>

namespace vt {

struct KeyAction {
    enum Kind : uint8_t { Press, Release, Tap };  // a tap is a press and a release at once
    Kind kind = Press;
    int code = 0;
    bool operator==(const KeyAction&) const = default;
};
using KeyActions = std::vector<KeyAction>;

struct ActiveFinger {
    int64_t fingerId = 0;
    int keyCode = 0;
};

// Auto-repeat of a held direction: first repeat after 160 ms, then every 40 ms.
inline constexpr uint32_t kRepeatDelayMs = 160;
inline constexpr uint32_t kRepeatIntervalMs = 40;

struct DirectionState {
    int activeDirection = 0;  // the direction last pressed and not yet released, 0 for none
    uint32_t directionPressTime = 0;
    uint32_t directionLastRepeatTime = 0;
    int touchHeldDirection = 0;  // the direction a finger holds, 0 for none
    std::vector<ActiveFinger> activeFingers;
};

// Makes `code` the active direction (times reset) and presses it.
void pressDirection(DirectionState& s, int code, uint32_t now, KeyActions& out);

// A direction key, button or stick let go. `heldDirection` is what the
// keyboard and controllers still hold (getHeldDirection). If nothing holds a
// direction any longer the active one is cleared and `code` released;
// otherwise the still-held direction (touch first) becomes active and is
// pressed, without a release.
void releaseDirection(DirectionState& s, int code, int heldDirection, uint32_t now, KeyActions& out);

// Keyboard key down after the hot keys, with the game code from mapKey.
// Operating-system repeats are ignored except when they change direction.
void keyboardKeyDown(DirectionState& s, int code, bool repeat, uint32_t now, KeyActions& out);
void keyboardKeyUp(DirectionState& s, int code, int heldDirection, uint32_t now, KeyActions& out);

// Once per frame after the event queue: repeats the held direction, follows
// a change of direction, or releases the active one when nothing holds it.
void autoRepeatDirection(DirectionState& s, int heldDirection, uint32_t now, KeyActions& out);

// The left stick moved: `padDirection` is what the controllers now hold,
// `keyboardDirection` what the keyboard alone holds.
void stickMoved(DirectionState& s, int padDirection, int keyboardDirection, uint32_t now, KeyActions& out);

// The key a touch on `hit` sends: the left soft key acts as the right one
// while the game is in its menu.
int touchKeyFor(int hit, bool menuMode);

// A finger went down on an overlay control (`key` from touchKeyFor, neither
// 0 nor the overlay toggle).
void fingerDown(DirectionState& s, int64_t fingerId, int key, uint32_t now, KeyActions& out);
// The finger moved onto `hit` (the raw hit test; the toggle counts as none).
void fingerMotion(DirectionState& s, int64_t fingerId, int hit, bool menuMode, uint32_t now, KeyActions& out);
// The finger lifted: its keys are released; a direction another finger
// still holds takes over as the touch direction.
void fingerUp(DirectionState& s, int64_t fingerId, KeyActions& out);

// The overlay was hidden: the active direction is released (when the game
// can receive keys) and touch state forgotten.
void overlayHidden(DirectionState& s, bool canSendKeys, KeyActions& out);

// A modal dialog closed: fingers that were on it are forgotten.
void forgetFingers(DirectionState& s);

// Whether a held finger holds `keyCode` (for drawing held buttons).
bool fingerHolds(const DirectionState& s, int keyCode);

}  // namespace vt
