// Direction, auto-repeat and touch-finger rules.
#include "InputState.h"

#include <algorithm>

#include "KeyCodes.h"

namespace vt {

namespace {

void press(KeyActions& out, int code) { out.push_back({KeyAction::Press, code}); }
void release(KeyActions& out, int code) { out.push_back({KeyAction::Release, code}); }
void tap(KeyActions& out, int code) { out.push_back({KeyAction::Tap, code}); }

// "#"-taps are sent whole on touch down; they hold nothing to release later.
bool isTapKey(int code) { return code == key::kHashTap || code == key::kHash; }

// What holds a direction now: a finger first, then keys and controllers.
int heldNow(const DirectionState& s, int heldDirection) {
    // A finger holding a direction wins over the keys and controllers.
    return s.touchHeldDirection != 0 ? s.touchHeldDirection : heldDirection;
}

}  // namespace

void pressDirection(DirectionState& s, int code, uint32_t now, KeyActions& out) {
    s.activeDirection = code;
    // Both timers restart, so the repeat delay counts from this press.
    s.directionPressTime = now;
    s.directionLastRepeatTime = now;
    press(out, code);
}

void releaseDirection(DirectionState& s, int code, int heldDirection, uint32_t now, KeyActions& out) {
    int held = heldNow(s, heldDirection);
    if (held == 0) {
        s.activeDirection = 0;
        release(out, code);
    } else {
        // If another direction is still held, that one is pressed instead of sending a release;
        // for example, hold left, add up, and let go of up, and left is pressed again.
        pressDirection(s, held, now, out);
    }
}

void keyboardKeyDown(DirectionState& s, int code, bool repeat, uint32_t now, KeyActions& out) {
    if (code == 0) return;
    if (key::isDirectionKey(code)) {
        // A system repeat of the active direction is ignored, since timed repeats come from
        // autoRepeatDirection; a repeat of a different direction presses it.
        if (!repeat || code != s.activeDirection) pressDirection(s, code, now, out);
        return;
    }
    // Other keys ignore system repeats: one press until the key-up.
    if (repeat) return;
    if (code == key::kHashTap) {
        // The "#"-tap key sends a whole tap on key-down, so keyboardKeyUp sends nothing for it.
        tap(out, key::kHash);
    } else {
        press(out, code);
    }
}

void keyboardKeyUp(DirectionState& s, int code, int heldDirection, uint32_t now, KeyActions& out) {
    if (code == 0) return;
    if (key::isDirectionKey(code)) {
        releaseDirection(s, code, heldDirection, now, out);
    } else if (code != key::kHashTap) {
        release(out, code);
    }
}

void autoRepeatDirection(DirectionState& s, int heldDirection, uint32_t now, KeyActions& out) {
    if (s.activeDirection == 0) return;
    int held = heldNow(s, heldDirection);
    if (held == 0) {
        release(out, s.activeDirection);
        s.activeDirection = 0;
    } else if (held == s.activeDirection) {
        // The tick differences are unsigned, so they stay right when SDL's counter wraps; a repeat
        // needs both the delay since the press and the interval since the last repeat.
        if (now - s.directionPressTime >= kRepeatDelayMs && now - s.directionLastRepeatTime >= kRepeatIntervalMs) {
            press(out, held);
            s.directionLastRepeatTime = now;
        }
    } else {
        // A different held direction takes over with a fresh press.
        pressDirection(s, held, now, out);
    }
}

void stickMoved(DirectionState& s, int padDirection, int keyboardDirection, uint32_t now, KeyActions& out) {
    // A stick event that matches the active direction changes nothing.
    if (padDirection == s.activeDirection) return;
    if (padDirection != 0) {
        pressDirection(s, padDirection, now, out);
    } else if (s.touchHeldDirection == 0 && keyboardDirection == 0) {
        release(out, s.activeDirection);
        s.activeDirection = 0;
    }
}

// While the game shows its menu, a touch on the left soft key sends the right soft key.
int touchKeyFor(int hit, bool menuMode) { return hit == key::kSoftLeft && menuMode ? key::kSoftRight : hit; }

void fingerDown(DirectionState& s, int64_t fingerId, int key, uint32_t now, KeyActions& out) {
    // Each finger is recorded, taps included, so that motion and lift can find it by its id.
    s.activeFingers.push_back({fingerId, key});
    if (isTapKey(key)) {
        tap(out, key::kHash);
    } else if (key::isDirectionKey(key)) {
        s.touchHeldDirection = key;
        // A direction that is already active is not pressed again.
        if (key != s.activeDirection) pressDirection(s, key, now, out);
    } else {
        press(out, key);
    }
}

void fingerMotion(DirectionState& s, int64_t fingerId, int hit, bool menuMode, uint32_t now, KeyActions& out) {
    auto it = std::find_if(s.activeFingers.begin(), s.activeFingers.end(),
                           [&](const ActiveFinger& f) { return f.fingerId == fingerId; });
    if (it == s.activeFingers.end()) return;
    // Sliding onto the overlay toggle counts as sliding onto empty space.
    int newKey = touchKeyFor(hit == key::kOverlayToggle ? 0 : hit, menuMode);
    int oldKey = it->keyCode;
    if (newKey == oldKey) return;
    it->keyCode = newKey;

    // Sliding between the d-pad's arms changes direction without a release;
    // sliding off a button releases it.
    if (key::isDirectionKey(oldKey)) {
        if (key::isDirectionKey(newKey)) {
            s.touchHeldDirection = newKey;
            pressDirection(s, newKey, now, out);
        } else {
            s.touchHeldDirection = 0;
            release(out, oldKey);
        }
    } else if (oldKey != 0 && !isTapKey(oldKey)) {
        release(out, oldKey);
    }
    // A newly reached direction was pressed above; a plain button is pressed here, and tap keys
    // never fire on a slide.
    if (newKey != 0 && !key::isDirectionKey(newKey) && !isTapKey(newKey)) press(out, newKey);
}

void fingerUp(DirectionState& s, int64_t fingerId, KeyActions& out) {
    std::vector<int> lifted;
    auto& fingers = s.activeFingers;
    // Every entry with this finger id is removed, and all their keys are collected.
    for (auto it = fingers.begin(); it != fingers.end();) {
        if (it->fingerId == fingerId) {
            lifted.push_back(it->keyCode);
            it = fingers.erase(it);
        } else {
            ++it;
        }
    }
    for (int code : lifted) {
        if (key::isDirectionKey(code)) {
            auto other = std::find_if(fingers.begin(), fingers.end(),
                                      [](const ActiveFinger& f) { return key::isDirectionKey(f.keyCode); });
            if (other != fingers.end()) {
                // The frame's auto-repeat step presses the direction taken over.
                s.touchHeldDirection = other->keyCode;
            } else {
                s.touchHeldDirection = 0;
                s.activeDirection = 0;
                release(out, code);
            }
        } else if (code != 0 && !isTapKey(code)) {
            release(out, code);
        }
    }
}

void overlayHidden(DirectionState& s, bool canSendKeys, KeyActions& out) {
    // A release is sent only when keys can reach the game; the state is cleared either way.
    if (s.activeDirection != 0 && canSendKeys) release(out, s.activeDirection);
    s.activeDirection = 0;
    s.touchHeldDirection = 0;
    s.activeFingers.clear();
}

void forgetFingers(DirectionState& s) { s.activeFingers.clear(); }

bool fingerHolds(const DirectionState& s, int keyCode) {
    return std::any_of(s.activeFingers.begin(), s.activeFingers.end(),
                       [&](const ActiveFinger& f) { return f.keyCode == keyCode; });
}

}  // namespace vt
