// Keyboard and controller tables.
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <vector>

#include "KeyMap.h"

// Each case pairs an SDL key with the game code mapKey must return; several keys share a code (up
// arrow and w are both -1), and keys with no mapping give 0.
TEST(KeyMap, GameKeys) {
    struct Case {
        SDL_Keycode key;
        int code;
    } cases[] = {
        {SDLK_UP, -1},       {SDLK_w, -1},         {SDLK_s, -2},          {SDLK_a, -3},       {SDLK_RIGHT, -4},
        {SDLK_TAB, -6},      {SDLK_q, -6},         {SDLK_ESCAPE, -7},     {SDLK_r, -7},       {SDLK_c, -8},
        {SDLK_COMMA, -101},  {SDLK_LEFTBRACKET, -101}, {SDLK_PERIOD, 35}, {SDLK_KP_HASH, 35}, {SDLK_t, 35},
        {SDLK_KP_MULTIPLY, 42},
        // The top-row digits are remapped; only 1, 9 and 0 keep their codes.
        {SDLK_1, 49},        {SDLK_2, 51},         {SDLK_3, 55},          {SDLK_4, 35},       {SDLK_5, 48},
        {SDLK_6, 57},        {SDLK_7, 42},         {SDLK_8, 0},           {SDLK_9, 57},       {SDLK_0, 48},
        // The keypad keeps its digits.
        {SDLK_KP_0, 48},     {SDLK_KP_2, 50},      {SDLK_KP_5, 53},       {SDLK_KP_8, 56},    {SDLK_KP_9, 57},
        {SDLK_RETURN, 53},   {SDLK_SPACE, 53},     {SDLK_KP_ENTER, 53},   {SDLK_f, 57},       {SDLK_m, 48},
        {SDLK_z, 0},         {SDLK_F1, 0},         {SDLK_LSHIFT, 0},
    };
    // Streaming the key code names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(vt::mapKey(c.key), c.code) << "key " << c.key;
}

// The updater dialog accepts only confirm (53) and back (-7); the cloud dialog also takes numbered
// choices 49, 50 and 51 from both the top row and the keypad, and both dialogs map unknown keys
// and buttons to 0.
TEST(KeyMap, DialogKeysAndButtons) {
    EXPECT_EQ(vt::updaterModalKey(SDLK_5), 53);
    EXPECT_EQ(vt::updaterModalKey(SDLK_KP_ENTER), 53);
    EXPECT_EQ(vt::updaterModalKey(SDLK_e), -7);
    EXPECT_EQ(vt::updaterModalKey(SDLK_1), 0);  // the updater has no numbered choices
    EXPECT_EQ(vt::cloudModalKey(SDLK_1), 49);
    EXPECT_EQ(vt::cloudModalKey(SDLK_KP_2), 50);
    EXPECT_EQ(vt::cloudModalKey(SDLK_3), 51);
    EXPECT_EQ(vt::cloudModalKey(SDLK_BACKSPACE), -7);
    EXPECT_EQ(vt::cloudModalKey(SDLK_w), 0);

    EXPECT_EQ(vt::updaterModalButton(SDL_CONTROLLER_BUTTON_A), 53);
    EXPECT_EQ(vt::updaterModalButton(SDL_CONTROLLER_BUTTON_B), -7);
    EXPECT_EQ(vt::updaterModalButton(SDL_CONTROLLER_BUTTON_X), 0);
    EXPECT_EQ(vt::cloudModalButton(SDL_CONTROLLER_BUTTON_X), 50);
    EXPECT_EQ(vt::cloudModalButton(SDL_CONTROLLER_BUTTON_Y), 51);
    EXPECT_EQ(vt::cloudModalButton(SDL_CONTROLLER_BUTTON_START), 0);
}

// Return gives ToggleFullscreen only when the second argument is true; F3 and a plain Return give
// None.
TEST(KeyMap, HotKeys) {
    using vt::HotKey;
    EXPECT_EQ(vt::hotKeyFor(SDLK_F2, false), HotKey::NextLanguage);
    EXPECT_EQ(vt::hotKeyFor(SDLK_F4, false), HotKey::OpenCloudSave);
    EXPECT_EQ(vt::hotKeyFor(SDLK_F5, false), HotKey::ToggleBezel);
    EXPECT_EQ(vt::hotKeyFor(SDLK_F8, false), HotKey::ToggleFps);
    EXPECT_EQ(vt::hotKeyFor(SDLK_F10, false), HotKey::NextAspect);
    EXPECT_EQ(vt::hotKeyFor(SDLK_F9, false), HotKey::CheckUpdate);
    EXPECT_EQ(vt::hotKeyFor(SDLK_F11, false), HotKey::ToggleFullscreen);
    EXPECT_EQ(vt::hotKeyFor(SDLK_RETURN, true), HotKey::ToggleFullscreen);
    EXPECT_EQ(vt::hotKeyFor(SDLK_RETURN, false), HotKey::None);
    EXPECT_EQ(vt::hotKeyFor(SDLK_F3, false), HotKey::None);
}

// When several direction keys are down one wins: Up beats Right, Down beats Right, Left beats
// keypad 2, keypad 8 (56) beats keypad 4; keypad 6 alone gives 54, and keypad 5 with E gives 0.
TEST(KeyMap, KeyboardHeldDirectionPriority) {
    struct Case {
        std::vector<SDL_Scancode> down;
        int expected;
    } cases[] = {
        {{}, 0},
        {{SDL_SCANCODE_RIGHT}, -4},
        {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP}, -1},
        {{SDL_SCANCODE_D, SDL_SCANCODE_S}, -2},
        {{SDL_SCANCODE_A, SDL_SCANCODE_KP_2}, -3},
        {{SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_8}, 56},
        {{SDL_SCANCODE_KP_6}, 54},
        {{SDL_SCANCODE_KP_5, SDL_SCANCODE_E}, 0},
    };
    for (const Case& c : cases) {
        // The array is indexed by scancode with one byte per key, shaped like
        // SDL_GetKeyboardState's result, so only the listed keys read as down.
        std::vector<uint8_t> state(SDL_NUM_SCANCODES, 0);
        for (SDL_Scancode sc : c.down) state[sc] = 1;
        EXPECT_EQ(vt::keyboardHeldDirection(state.data(), SDL_NUM_SCANCODES), c.expected);
    }
    // A null state with length 0 reads as nothing held.
    EXPECT_EQ(vt::keyboardHeldDirection(nullptr, 0), 0);
}

// Any pressed d-pad button decides before the stick; otherwise an axis counts beyond 12000 in
// magnitude, the larger axis wins (20000 against 19999 is right), equal axes go vertical, and
// negative y is up.
TEST(KeyMap, ControllerDirection) {
    struct Case {
        bool up, down, left, right;
        int x, y, expected;
    } cases[] = {
        {false, false, false, false, 0, 0, 0},
        {false, true, true, false, 0, 0, -2},        // d-pad order: up, down, left, right
        {false, false, false, true, -30000, 0, -4},  // the d-pad wins over the stick
        {false, false, false, false, 12000, -12000, 0},  // dead zone is inclusive
        {false, false, false, false, -20000, 5000, -3},
        {false, false, false, false, 20000, 19999, -4},
        {false, false, false, false, 20000, 20000, -2},  // a diagonal goes vertical
        {false, false, false, false, 5000, -13000, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vt::controllerDirection(c.up, c.down, c.left, c.right, c.x, c.y), c.expected)
            << c.x << "," << c.y;
    }
}
