// The event loop: SDL events to the dialogs, the host's hot keys and the
// game's keys, window changes, mouse clicks, and auto-repeat of directions.
#include "DisplayLayout.h"
#include "GameLink.h"
#include "HostTiming.h"
#include "KeyCodes.h"
#include "KeyMap.h"
#include "ModalLink.h"
#include "Platform.h"
#include "PlatformState.h"
#include "Screen.h"

namespace vt {

// Shared direction and finger state: the keyboard handlers feed it, the auto-repeat step at the
// end of each poll reads it, and the poll clears its fingers when a dialog closes.
DirectionState s_dir;
PadState s_pad;
bool s_touchOverlayEnabled = false;
// The dialog state seen by the previous poll, so the step from open to closed is caught exactly
// once; s_modalClosedTime gets the tick count of that step.
bool s_lastModalActiveState = false;
uint32_t s_modalClosedTime = 0;

namespace {

bool isPointerEvent(Uint32 type) {
    // Mouse and finger events; these are the kinds dropped while a dialog or its cooldown is
    // active.
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_FINGERDOWN || type == SDL_FINGERMOTION || type == SDL_FINGERUP;
}

// A finger's normalised position in output pixels (truncated).
void fingerPixels(const SDL_TouchFingerEvent& f, int& x, int& y) {
    int w = 0, h = 0;
    outputSize(w, h);
    // SDL gives finger positions normalised to 0..1, so they are scaled by the output size; for
    // example, 0.5 on a 640-wide output gives 320, and 0.999 gives 639.
    x = static_cast<int>(f.x * w);
    y = static_cast<int>(f.y * h);
}

// ---- dialogs ----

void routeUpdaterEvent(const SDL_Event& e) {
    int x = 0, y = 0;
    switch (e.type) {
    case SDL_KEYDOWN:
        // The key maps give 0 for keys the dialog ignores, and the if-initialiser skips those.
        if (int code = updaterModalKey(e.key.keysym.sym)) modal::updaterHandleInput(code);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (int code = updaterModalButton(e.cbutton.button)) modal::updaterHandleInput(code);
        break;
    case SDL_FINGERDOWN:
        fingerPixels(e.tfinger, x, y);
        modal::updaterHandleClick(x, y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse clicks with SDL_TOUCH_MOUSEID; the finger case has
        // already clicked, so those are skipped to avoid handling one tap twice.
        if (e.button.which != SDL_TOUCH_MOUSEID) modal::updaterHandleClick(e.button.x, e.button.y);
        break;
    default:
        break;  // everything else, the close button included, waits for the dialog
    }
}

void routeCloudEvent(VM& vm, const SDL_Event& e) {
    int x = 0, y = 0;
    switch (e.type) {
    case SDL_KEYDOWN:
        if (int code = cloudModalKey(e.key.keysym.sym)) modal::cloudHandleInput(code, &vm);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (int code = cloudModalButton(e.cbutton.button)) modal::cloudHandleInput(code, &vm);
        break;
    case SDL_FINGERDOWN:
        fingerPixels(e.tfinger, x, y);
        modal::cloudHandleClick(x, y, &vm);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID) modal::cloudHandleClick(e.button.x, e.button.y, &vm);
        break;
    default:
        break;
    }
}

// ---- keyboard ----

void runHotKey(VM& vm, HotKey key) {
    switch (key) {
    case HotKey::NextLanguage: nextLanguage(&vm); break;
    case HotKey::OpenCloudSave: modal::cloudOpenModal(&vm); break;
    case HotKey::ToggleBezel: Platform::toggleBezel(); break;
    case HotKey::ToggleFps: Platform::toggleFps(); break;
    case HotKey::NextAspect: Platform::nextAspect(&vm); break;
    case HotKey::CheckUpdate: modal::updaterCheckAsync(true); break;
    case HotKey::ToggleFullscreen: Platform::toggleFullscreen(); break;
    case HotKey::None: break;
    }
}

void handleKeyDown(VM& vm, const SDL_KeyboardEvent& k) {
    HotKey hot = hotKeyFor(k.keysym.sym, (k.keysym.mod & KMOD_ALT) != 0);
    if (hot != HotKey::None) {
        // A hot key is used up even when the key auto-repeats, so holding it neither toggles again
        // and again nor reaches the game.
        if (!k.repeat) runHotKey(vm, hot);
        return;
    }
    int code = mapKey(k.keysym.sym);
    // mapKey gives 0 for keys the game does not use; no key goes anywhere without a current
    // Displayable.
    if (code == 0 || !gameHasDisplayable(vm)) return;
    KeyActions out;
    // keyboardKeyDown decides what to send; a system repeat of the active direction sends nothing,
    // because direction repeats come from the timed step in pollEvents.
    keyboardKeyDown(s_dir, code, k.repeat != 0, SDL_GetTicks(), out);
    deliverKeys(vm, out);
}

void handleKeyUp(VM& vm, const SDL_KeyboardEvent& k) {
    int code = mapKey(k.keysym.sym);
    if (code == 0 || !gameHasDisplayable(vm)) return;
    KeyActions out;
    // The still-held direction is passed so that letting go of one arrow while another is down
    // switches direction instead of releasing.
    keyboardKeyUp(s_dir, code, getHeldDirection(), SDL_GetTicks(), out);
    deliverKeys(vm, out);
}

// ---- mouse and window ----

void handleMouseDown(VM& vm, const SDL_MouseButtonEvent& b) {
    // Touch-made mouse clicks are ignored here, because the finger events already carry them.
    if (b.which == SDL_TOUCH_MOUSEID || !gameHasDisplayable(vm)) return;
    if (b.button == SDL_BUTTON_LEFT) {
        int w = 0, h = 0;
        // With no window, w and h stay 0.
        if (s_window) SDL_GetWindowSize(s_window, &w, &h);
        Rect game = currentLayout(w, h).game;
        // When the layout has no game rectangle, the logical screen letterboxed into the window is
        // used instead.
        if (game.empty()) game = letterboxRect(w, h, g_screenWidth, g_screenHeight);
        int gx = 0, gy = 0;
        toGameCoords(static_cast<float>(b.x), static_cast<float>(b.y), game, g_screenWidth, g_screenHeight, gx, gy);
        // The click goes to the game's menu in game pixels first; if the menu does not use it, it
        // becomes a Fire press, and handleMouseUp releases it.
        if (!offerMouseClick(vm, gx, gy)) sendKeyPressed(vm, key::kFire);
    } else if (b.button == SDL_BUTTON_RIGHT) {
        sendKeyPressed(vm, key::kSoftRight);
    }
}

void handleMouseUp(VM& vm, const SDL_MouseButtonEvent& b) {
    if (b.which == SDL_TOUCH_MOUSEID) return;
    if (b.button == SDL_BUTTON_LEFT) sendKeyReleased(vm, key::kFire);
    if (b.button == SDL_BUTTON_RIGHT) sendKeyReleased(vm, key::kSoftRight);
}

void handleWindowEvent(VM& vm, const SDL_WindowEvent& w) {
    if (w.event != SDL_WINDOWEVENT_RESIZED && w.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    // The size is saved only while windowed, so a fullscreen size never replaces the remembered
    // window size.
    if (!Platform::isFullscreen() && s_window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(s_window, &ww, &wh);
        Platform::setSavedWindowSize(ww, wh);
    }
    checkAspectWidth(&vm);
    // true also sets g's menu flags, which markGameLayoutChanged sets only after a window resize.
    markGameLayoutChanged(vm, true);
}

// Routes one event with no dialog shown; false when the program should end.
bool routeGameEvent(VM& vm, const SDL_Event& e) {
    // The tap that closed a dialog must not reach the game.
    if (isPointerEvent(e.type) && Platform::isModalOrCooldownActive()) return true;
    switch (e.type) {
    case SDL_QUIT:
        // s_quit makes every later pollEvents call return false at once.
        s_quit = true;
        return false;
    case SDL_WINDOWEVENT: handleWindowEvent(vm, e.window); break;
    case SDL_KEYDOWN: handleKeyDown(vm, e.key); break;
    case SDL_KEYUP: handleKeyUp(vm, e.key); break;
    case SDL_MOUSEBUTTONDOWN: handleMouseDown(vm, e.button); break;
    case SDL_MOUSEBUTTONUP: handleMouseUp(vm, e.button); break;
    case SDL_MOUSEWHEEL:
        // A wheel step in either direction is one "#" tap, a press and then a release.
        if (e.wheel.y != 0) deliverKeys(vm, {{KeyAction::Tap, key::kHash}});
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: handleControllerEvent(vm, e); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleTouchEvent(vm, e); break;
    default: break;
    }
    return true;
}

}  // namespace

void deliverKeys(VM& vm, const KeyActions& actions) {
    for (const KeyAction& a : actions) {
        // A Tap sends a press followed by a release, a Press sends only the press, and a Release
        // sends only the release.
        if (a.kind != KeyAction::Release) sendKeyPressed(vm, a.code);
        if (a.kind != KeyAction::Press) sendKeyReleased(vm, a.code);
    }
}

int getHeldDirection() {
    int n = 0;
    const Uint8* keys = SDL_GetKeyboardState(&n);
    int d = keyboardHeldDirection(keys, n);
    // A direction held on the keyboard wins over the gamepad's; the result is 0 when neither holds
    // one.
    return d != 0 ? d : getGamepadHeldDirection();
}

bool Platform::pollEvents(VM& vm) {
    // The timer adds this call's thread CPU time to the Events phase when it goes out of scope, on
    // every return path.
    HostTimer timer(HostPhase::Events);
    s_lastVm = &vm;
    if (s_quit) return false;
    checkAspectWidth(&vm);
    modal::cloudUpdate(&vm);

    const bool modalNow = modal::updaterPromptActive() || modal::cloudModalActive();
    // When the dialog has just closed, fingers recorded before it opened are dropped, so their
    // later lifts find nothing and release nothing.
    if (!modalNow && s_lastModalActiveState) {
        s_modalClosedTime = SDL_GetTicks();
        forgetFingers(s_dir);
    }
    s_lastModalActiveState = modalNow;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        notePresentEvent(e);
        // The dialog state is checked again for each event, so an event that opens or closes a
        // dialog changes where the events after it in the same poll go.
        if (modal::updaterPromptActive()) {
            routeUpdaterEvent(e);
        } else if (modal::cloudModalActive()) {
            routeCloudEvent(vm, e);
        } else if (!routeGameEvent(vm, e)) {
            return false;
        }
    }

    // Auto-repeat runs once per poll, after all events, against whatever direction is held at that
    // moment.
    if (s_dir.activeDirection != 0 && gameHasDisplayable(vm)) {
        KeyActions out;
        autoRepeatDirection(s_dir, getHeldDirection(), SDL_GetTicks(), out);
        deliverKeys(vm, out);
    }
    // s_quit can also be set outside this loop, so it is read again here.
    return !s_quit;
}

}  // namespace vt
