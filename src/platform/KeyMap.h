// Keyboard and controller tables: SDL keys to phone keys, the dialogs' keys,
// the host's hot keys, and which direction the held keys and sticks give.
#pragma once

#include <cstdint>

namespace vt {

// SDL key code (SDL_Keycode) to the game's key code; 0 for keys with no use.
// -101 (key::kHashTap) asks for a tap of "#".
int mapKey(int32_t sdlKey);

// Keys of the updater prompt: 53 (confirm), -7 (dismiss) or 0.
int updaterModalKey(int32_t sdlKey);
// Keys of the cloud-save dialog: 53, -7, 49, 50, 51 or 0.
int cloudModalKey(int32_t sdlKey);
// Controller buttons (SDL_GameControllerButton) in the dialogs: A and B for
// the updater, A, B, X and Y for the cloud save; 0 for the rest.
int updaterModalButton(int button);
int cloudModalButton(int button);

// The host's hot keys, handled before the game's key map.
enum class HotKey {
    None,
    NextLanguage,
    OpenCloudSave,
    ToggleBezel,
    ToggleFps,
    NextAspect,
    CheckUpdate,
    ToggleFullscreen,
};
HotKey hotKeyFor(int32_t sdlKey, bool altHeld);

// The direction the keyboard holds, from SDL's scancode state array
// (SDL_GetKeyboardState): arrows and WASD first (up, down, left, right),
// then keypad 2, 8, 4, 6; 0 when none.
int keyboardHeldDirection(const uint8_t* keyState, int numKeys);

// The direction one controller holds: its d-pad (up, down, left, right),
// else its left stick beyond the dead zone; 0 when none.
inline constexpr int kStickDeadZone = 12000;
int controllerDirection(bool up, bool down, bool left, bool right, int stickX, int stickY);

}  // namespace vt
