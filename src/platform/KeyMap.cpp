// Keyboard and controller tables, one row per key or button.
#include "KeyMap.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdlib>

#include "KeyCodes.h"

namespace vt {

namespace {

// One row of kGameKeys: an SDL keycode and the game code mapKey returns for it; several keys may
// share a code.
struct KeyRow {
    SDL_Keycode sdl;
    int code;
};

// The top-row digits are not themselves: they sit on the keys a player's
// left hand reaches, so only "1", "9" and "0" keep their codes.
const KeyRow kGameKeys[] = {
    {SDLK_w, key::kUp},
    {SDLK_UP, key::kUp},
    {SDLK_s, key::kDown},
    {SDLK_DOWN, key::kDown},
    {SDLK_a, key::kLeft},
    {SDLK_LEFT, key::kLeft},
    {SDLK_d, key::kRight},
    {SDLK_RIGHT, key::kRight},
    {SDLK_TAB, key::kSoftLeft},
    {SDLK_l, key::kSoftLeft},
    {SDLK_q, key::kSoftLeft},
    {SDLK_BACKSPACE, key::kSoftRight},
    {SDLK_ESCAPE, key::kSoftRight},
    {SDLK_e, key::kSoftRight},
    {SDLK_r, key::kSoftRight},
    {SDLK_c, key::kClear},
    {SDLK_COMMA, key::kHashTap},
    {SDLK_LEFTBRACKET, key::kHashTap},
    {SDLK_HASH, key::kHash},
    {SDLK_PERIOD, key::kHash},
    {SDLK_4, key::kHash},
    {SDLK_RIGHTBRACKET, key::kHash},
    {SDLK_h, key::kHash},
    {SDLK_n, key::kHash},
    {SDLK_p, key::kHash},
    {SDLK_t, key::kHash},
    {SDLK_KP_HASH, key::kHash},
    {SDLK_ASTERISK, key::kStar},
    {SDLK_7, key::kStar},
    {SDLK_KP_MULTIPLY, key::kStar},
    {SDLK_0, key::kNum0},
    {SDLK_5, key::kNum0},
    {SDLK_m, key::kNum0},
    {SDLK_KP_0, key::kNum0},
    {SDLK_1, key::kNum1},
    {SDLK_KP_1, key::kNum1},
    {SDLK_KP_2, key::kNum2},
    {SDLK_2, key::kNum3},
    {SDLK_KP_3, key::kNum3},
    {SDLK_KP_4, key::kNum4},
    {SDLK_RETURN, key::kFire},
    {SDLK_SPACE, key::kFire},
    {SDLK_KP_ENTER, key::kFire},
    {SDLK_KP_5, key::kFire},
    {SDLK_KP_6, key::kNum6},
    {SDLK_3, key::kNum7},
    {SDLK_KP_7, key::kNum7},
    {SDLK_KP_8, key::kNum8},
    {SDLK_6, key::kNum9},
    {SDLK_9, key::kNum9},
    {SDLK_f, key::kNum9},
    {SDLK_KP_9, key::kNum9},
};

// Dialog keys; `cloudOnly` rows choose among the cloud dialog's options.
struct ModalKeyRow {
    // A dialog key row; modalKey skips rows with cloudOnly set unless it is asked for the cloud
    // dialog.
    SDL_Keycode sdl;
    int code;
    bool cloudOnly;
};

// The "5" keys confirm like Enter, and only the cloud dialog takes the digits 1 to 3.
const ModalKeyRow kModalKeys[] = {
    {SDLK_RETURN, key::kFire, false},     {SDLK_KP_ENTER, key::kFire, false},
    {SDLK_SPACE, key::kFire, false},      {SDLK_5, key::kFire, false},
    {SDLK_KP_5, key::kFire, false},       {SDLK_BACKSPACE, key::kSoftRight, false},
    {SDLK_ESCAPE, key::kSoftRight, false}, {SDLK_e, key::kSoftRight, false},
    {SDLK_1, key::kNum1, true},           {SDLK_KP_1, key::kNum1, true},
    {SDLK_2, key::kNum2, true},           {SDLK_KP_2, key::kNum2, true},
    {SDLK_3, key::kNum3, true},           {SDLK_KP_3, key::kNum3, true},
};

struct ModalButtonRow {
    SDL_GameControllerButton button;
    int code;
    bool cloudOnly;
};

// A confirms and B dismisses in both dialogs; X and Y give 50 and 51 only in the cloud dialog, and
// no button gives 49.
const ModalButtonRow kModalButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, key::kFire, false},
    {SDL_CONTROLLER_BUTTON_B, key::kSoftRight, false},
    {SDL_CONTROLLER_BUTTON_X, key::kNum2, true},
    {SDL_CONTROLLER_BUTTON_Y, key::kNum3, true},
};

// Several keys may give one action: F6 and F8 both toggle the FPS display, F7 and F10 both pick
// the next aspect.
struct HotKeyRow {
    SDL_Keycode sdl;
    HotKey action;
};

const HotKeyRow kHotKeys[] = {
    {SDLK_F2, HotKey::NextLanguage},   {SDLK_F4, HotKey::OpenCloudSave},
    {SDLK_F5, HotKey::ToggleBezel},    {SDLK_F6, HotKey::ToggleFps},
    {SDLK_F8, HotKey::ToggleFps},      {SDLK_F7, HotKey::NextAspect},
    {SDLK_F10, HotKey::NextAspect},    {SDLK_F9, HotKey::CheckUpdate},
    {SDLK_F11, HotKey::ToggleFullscreen},
};

// Scancodes name physical key positions, so held-direction polling reads SDL's keyboard state
// array rather than keycodes.
struct HeldKeyRow {
    SDL_Scancode scancode;
    int direction;
};

// In priority order: the first held row decides.
const HeldKeyRow kHeldKeys[] = {
    {SDL_SCANCODE_W, key::kUp},       {SDL_SCANCODE_UP, key::kUp},
    {SDL_SCANCODE_S, key::kDown},     {SDL_SCANCODE_DOWN, key::kDown},
    {SDL_SCANCODE_A, key::kLeft},     {SDL_SCANCODE_LEFT, key::kLeft},
    {SDL_SCANCODE_D, key::kRight},    {SDL_SCANCODE_RIGHT, key::kRight},
    {SDL_SCANCODE_KP_2, key::kNum2},  {SDL_SCANCODE_KP_8, key::kNum8},
    {SDL_SCANCODE_KP_4, key::kNum4},  {SDL_SCANCODE_KP_6, key::kNum6},
};

// Linear scan; the first row that matches the key and is allowed for this dialog wins, else 0. For
// example, SDLK_1 gives 0 for the updater but 49 for the cloud dialog.
int modalKey(int32_t sdlKey, bool cloud) {
    for (const ModalKeyRow& row : kModalKeys) {
        if (row.sdl == sdlKey && (cloud || !row.cloudOnly)) return row.code;
    }
    return 0;
}

// Same scan over the button rows; the int button is compared with each row's
// SDL_GameControllerButton value.
int modalButton(int button, bool cloud) {
    for (const ModalButtonRow& row : kModalButtons) {
        if (row.button == button && (cloud || !row.cloudOnly)) return row.code;
    }
    return 0;
}

}  // namespace

// First matching row, else 0. SDLK_2 yields kNum3 (51), not 50, and comma yields the host code
// -101, which the caller must turn into a tap.
int mapKey(int32_t sdlKey) {
    for (const KeyRow& row : kGameKeys) {
        if (row.sdl == sdlKey) return row.code;
    }
    return 0;
}

int updaterModalKey(int32_t sdlKey) { return modalKey(sdlKey, false); }
int cloudModalKey(int32_t sdlKey) { return modalKey(sdlKey, true); }
int updaterModalButton(int button) { return modalButton(button, false); }
int cloudModalButton(int button) { return modalButton(button, true); }

// Alt+Return is checked before the table because Return has no row there; without Alt it returns
// None and can then reach mapKey as fire.
HotKey hotKeyFor(int32_t sdlKey, bool altHeld) {
    if (altHeld && sdlKey == SDLK_RETURN) return HotKey::ToggleFullscreen;
    for (const HotKeyRow& row : kHotKeys) {
        if (row.sdl == sdlKey) return row.action;
    }
    return HotKey::None;
}

// A null array gives 0, and scancodes at or past numKeys are skipped, so a short array is never
// read past its end. Table order decides ties: W held with D gives up.
int keyboardHeldDirection(const uint8_t* keyState, int numKeys) {
    if (!keyState) return 0;
    for (const HeldKeyRow& row : kHeldKeys) {
        if (row.scancode < numKeys && keyState[row.scancode]) return row.direction;
    }
    return 0;
}

// The d-pad beats the stick, checked in the order up, down, left, right.
int controllerDirection(bool up, bool down, bool left, bool right, int stickX, int stickY) {
    if (up) return key::kUp;
    if (down) return key::kDown;
    if (left) return key::kLeft;
    if (right) return key::kRight;
    int ax = std::abs(stickX), ay = std::abs(stickY);
    // Both axes at or within 12000 count as centred.
    if (ax <= kStickDeadZone && ay <= kStickDeadZone) return 0;
    // Horizontal wins only past the dead zone and strictly larger than vertical: (-20000, 15000)
    // gives left, while (15000, 15000) falls through to vertical.
    if (ax > kStickDeadZone && ay < ax) return stickX < 0 ? key::kLeft : key::kRight;
    // Also reached when only Y is past the dead zone, e.g. (5000, -20000) gives up.
    return stickY < 0 ? key::kUp : key::kDown;
}

}  // namespace vt
