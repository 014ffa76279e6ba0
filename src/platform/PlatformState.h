// State of the SDL platform shared by the platform's own source files (and
// no one else): the SDL handles, the input state and the overlay textures,
// plus the helpers those files call in each other. Everything here belongs to
// the main thread except where a comment says otherwise.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "ControllerList.h"
#include "InputState.h"
#include "PadInput.h"
#include "Touch.h"

namespace vt {

class VM;

// ---- start-up, window (PlatformInit.cpp) ----
extern SDL_threadID s_mainThreadId;  // 0 until init
extern SDL_Window* s_window;
extern SDL_Renderer* s_renderer;
extern SDL_Texture* s_screenTexture;
// Opened controllers; guarded, since Display.vibrate rumbles them from game threads.
extern ControllerList<SDL_GameController*> s_controllers;
extern uint64_t s_frameStartCounter;
extern bool s_quit;

// True on the thread that called init (and everywhere before init).
bool onMainThread();

// ---- presentation (Present.cpp) ----
// A width asked for off the main thread, taken over by the next frame; -1: none.
extern std::atomic<int> s_pendingAspectWidth;
// The VM of the last pollEvents or updateViewport; null before the game runs.
extern VM* s_lastVm;

// Switches the logical width (main thread; elsewhere it only posts it) and
// lets the game adapt to it.
void applyAspectWidth(int width, VM* vm);
// Takes a posted width, or follows the aspect mode (the window's shape in
// automatic mode); used at the start of each frame and after resizes.
void checkAspectWidth(VM* vm);
// The renderer's output size, or the window's when that is not positive.
void outputSize(int& w, int& h);
// The touch layout for an output size with the current logical size.
GamepadLayout currentLayout(int outW, int outH);
// The next present draws everything again (the window lost or may have lost
// its picture); resetPresentation also forgets the last frame (shutdown).
void invalidatePresentation();
void resetPresentation();
// Window and renderer events that call for a full redraw.
void notePresentEvent(const SDL_Event& e);
// While presentation writes the window surface itself (software renderer):
// blends a rectangle straight into it, the renderer's queued drawing first;
// false otherwise, and the caller draws through the renderer.
bool blendFillDirect(const SDL_Rect& r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
// Lets the software renderer's game picture be scaled by our own scaler
// (the default) or by SDL's stretch, which tests compare it with.
void setOwnStretchAllowed(bool allowed);

// ---- textures (Textures.cpp) ----
struct OverlayTextures {
    SDL_Texture* dpadBase = nullptr;
    SDL_Texture* dpadArrowActive = nullptr;
    SDL_Texture* btn5 = nullptr;
    SDL_Texture* btn1 = nullptr;
    SDL_Texture* btn3 = nullptr;
    SDL_Texture* btn7 = nullptr;
    SDL_Texture* btn9 = nullptr;
    SDL_Texture* btnMenu = nullptr;
    SDL_Texture* btnMap = nullptr;
    SDL_Texture* btnBack = nullptr;  // also the right soft key
    SDL_Texture* btnRskRound = nullptr;
    SDL_Texture* btnPrev = nullptr;
    SDL_Texture* btnNext = nullptr;
    SDL_Texture* btnEyeOpen = nullptr;
    SDL_Texture* btnEyeClosed = nullptr;
    SDL_Texture* btnGlow = nullptr;
};
extern OverlayTextures s_overlay;
extern SDL_Texture* s_texBezelZare;
extern SDL_Texture* s_texBezelSlate;
extern SDL_Texture* s_texFontOsd;
extern bool s_gamepadTexturesLoaded;

// Reads "ui/<name>.rgba" into a blending texture; null on any failure.
SDL_Texture* loadRgbaTexture(const char* name);
// The overlay images, then the bezels (first frame).
void loadOverlayTextures();
// The OSD font and the current bezel mode's image, each once.
void loadBezelTextures();
// The image a touch button shows; null when not loaded.
SDL_Texture* touchTexture(TouchTexture t);
// Destroys every overlay, bezel and font texture (shutdown).
void releaseTextures();

// ---- input (Events.cpp, PadEvents.cpp, TouchEvents.cpp) ----
extern DirectionState s_dir;
extern PadState s_pad;
extern bool s_touchOverlayEnabled;
extern bool s_lastModalActiveState;
extern uint32_t s_modalClosedTime;

// Sends key actions to the game.
void deliverKeys(VM& vm, const KeyActions& actions);
// The direction the keyboard, then the controllers, hold; 0 for none.
int getHeldDirection();
int getGamepadHeldDirection();
// Controllers: those present at start, hot-plug, and their events.
void openControllersAtStart();
void closeControllers();
void handleControllerEvent(VM& vm, const SDL_Event& e);
void handleTouchEvent(VM& vm, const SDL_Event& e);

// ---- on-screen text (Osd.cpp, UiFont.cpp) ----
// Draws the OSD notice box while one is shown; returns where (box and
// shadow), empty when none was drawn.
Rect drawOsd(int outW, int outH);
// Whether an OSD notice is up now (any thread).
bool osdShowing();
bool initTtfFont(SDL_Renderer* renderer);
void releaseUiFont();

}  // namespace vt
