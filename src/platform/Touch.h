// The on-screen touch pad: where its d-pad and buttons sit for an output
// size, which control a touch point hits, and how the pad is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "DisplayLayout.h"

namespace vt {

// The overlay images a button can show; the platform maps them to textures.
enum class TouchTexture : uint8_t {
    None,
    EyeOpen,
    EyeClosed,
    Btn5,
    Btn1,
    Btn3,
    Btn7,
    Btn9,
    RskRound,  // falls back to the plain right soft key image
    Menu,
    Map,
    Back,  // the plain right soft key image when "btn_back" is missing
    Prev,
    Next,
};

struct TouchButtonDef {
    int keyCode = 0;
    int cx = 0, cy = 0;
    int radius = 0;  // 0: a rectangular button
    int width = 0, height = 0;
    TouchTexture texture = TouchTexture::None;
};

struct GamepadLayout {
    Rect game;
    bool portrait = false;
    int dpadX = 0, dpadY = 0;
    int dpadRadius = 0;  // 0: no d-pad
    std::vector<TouchButtonDef> buttons;
};

// The layout for an output of outW x outH showing a gameW x gameH image. The
// overlay toggle (key -999) is always the first button; the d-pad and the
// other buttons exist only while the overlay is enabled. Portrait outputs
// put the game at the top and the pad below it; landscape outputs put the
// pad in the side areas.
GamepadLayout calculateLayout(int outW, int outH, int gameW, int gameH, bool overlayEnabled);

// The key a touch at (x, y) output pixels hits: a d-pad direction, else the
// button with the best score below 1 (the earliest on a tie), else 0.
int hitTestTouch(float x, float y, const GamepadLayout& layout);

// Drawing: the active d-pad arrow is a square centred 0.58 r from the d-pad
// centre towards the held direction, rotated to point that way.
struct ArrowQuad {
    Rect rect;
    double angle = 0.0;
};
ArrowQuad dpadArrowQuad(int cx, int cy, int radius, int direction);
// The glow behind a held button: a square 1.35 times its larger side.
Rect buttonGlowRect(const TouchButtonDef& b);
Rect buttonRect(const TouchButtonDef& b);
// Overlay alphas: the d-pad brightens while a direction is held; a held
// button is opaque; the toggle is slightly fainter than the rest.
uint8_t dpadAlpha(bool directionHeld);
uint8_t buttonAlpha(const TouchButtonDef& b, bool held);

// A position in output pixels converted to game pixels through the game
// rectangle (truncated toward zero).
void toGameCoords(float x, float y, const Rect& game, int gameW, int gameH, int& gx, int& gy);

}  // namespace vt
