// Touch input: the overlay's toggle, buttons and d-pad, and taps on the
// game's menus.
#include <algorithm>

#include "GameLink.h"
#include "KeyCodes.h"
#include "Platform.h"
#include "PlatformState.h"
#include "Screen.h"

namespace vt {

namespace {

struct TouchPoint {
    float x = 0, y = 0;
    GamepadLayout layout;
};

// The finger's position in output pixels and the layout of that output.
TouchPoint locate(const SDL_TouchFingerEvent& f) {
    int w = 0, h = 0;
    outputSize(w, h);
    TouchPoint p;
    p.x = f.x * static_cast<float>(w);
    p.y = f.y * static_cast<float>(h);
    p.layout = currentLayout(w, h);
    return p;
}

// The menu check takes the interpreter lock: ask only when it matters.
bool menuModeFor(VM& vm, int hit) { return hit == key::kSoftLeft && isMenuModeActive(vm); }

bool hasFinger(SDL_FingerID id) {
    return std::any_of(s_dir.activeFingers.begin(), s_dir.activeFingers.end(),
                       [&](const ActiveFinger& f) { return f.fingerId == id; });
}

void fingerPressed(VM& vm, const SDL_TouchFingerEvent& f) {
    TouchPoint p = locate(f);
    const int hit = hitTestTouch(p.x, p.y, p.layout);
    KeyActions out;

    // A tap on the picture may pick an entry of the game's open menu.
    if ((hit == 0 || !s_touchOverlayEnabled) && !p.layout.game.empty()) {
        int gx = 0, gy = 0;
        toGameCoords(p.x, p.y, p.layout.game, g_screenWidth, g_screenHeight, gx, gy);
        if (offerMouseClick(vm, gx, gy)) {
            Platform::rumble(0.15f, 30);
            return;
        }
    }
    if (hit == key::kOverlayToggle) {
        s_touchOverlayEnabled = !s_touchOverlayEnabled;
        if (!s_touchOverlayEnabled) {
            overlayHidden(s_dir, gameHasDisplayable(vm), out);
            deliverKeys(vm, out);
        }
        Platform::rumble(0.2f, 40);
        return;
    }
    if (hit == 0 || !s_touchOverlayEnabled) return;

    fingerDown(s_dir, f.fingerId, touchKeyFor(hit, menuModeFor(vm, hit)), SDL_GetTicks(), out);
    deliverKeys(vm, out);
}

void fingerMoved(VM& vm, const SDL_TouchFingerEvent& f) {
    if (!hasFinger(f.fingerId)) return;
    TouchPoint p = locate(f);
    const int hit = hitTestTouch(p.x, p.y, p.layout);
    KeyActions out;
    fingerMotion(s_dir, f.fingerId, hit, menuModeFor(vm, hit), SDL_GetTicks(), out);
    deliverKeys(vm, out);
}

}  // namespace

void handleTouchEvent(VM& vm, const SDL_Event& e) {
    switch (e.type) {
    case SDL_FINGERDOWN:
        fingerPressed(vm, e.tfinger);
        break;
    case SDL_FINGERMOTION:
        fingerMoved(vm, e.tfinger);
        break;
    case SDL_FINGERUP: {
        KeyActions out;
        fingerUp(s_dir, e.tfinger.fingerId, out);
        deliverKeys(vm, out);
        break;
    }
    default:
        break;
    }
}

}  // namespace vt
