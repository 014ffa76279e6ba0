// Game controllers: those present at start, hot-plugging, and their buttons,
// triggers and sticks turned into game keys and host actions.
#include <algorithm>
#include <cstdio>

#include "GameLink.h"
#include "KeyMap.h"
#include "Platform.h"
#include "PlatformState.h"

namespace vt {

namespace {

// Compares the device's instance ID with the joystick instance ID of each opened controller, so a
// device already in the list (for example one opened at start and then reported again by an added
// event) is not opened a second time.
bool alreadyOpen(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    return s_controllers.any(
        [&](SDL_GameController* c) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id; });
}

// Opens the controller at a device index; null when it is none or fails.
SDL_GameController* openController(int deviceIndex) {
    // Joysticks without a game-controller mapping are skipped, as are duplicates.
    if (!SDL_IsGameController(deviceIndex) || alreadyOpen(deviceIndex)) return nullptr;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    // Only successfully opened handles enter the list, which rumble, direction polling and
    // shutdown go through.
    if (c) s_controllers.add(c);
    return c;
}

const char* nameOf(SDL_GameController* c) {
    // SDL_GameControllerName can return null; "?" keeps the printf calls from getting a null %s.
    const char* n = SDL_GameControllerName(c);
    return n ? n : "?";
}

PadContext padContext(VM& vm) {
    PadContext ctx;
    // canSendKeys is read once per event, while the two lambdas capture the VM by reference and
    // are evaluated only if a rule asks, so the context must not outlive this event's handling.
    ctx.canSendKeys = gameHasDisplayable(vm);
    ctx.menuMode = [&vm] { return isMenuModeActive(vm); };
    ctx.selectShowsHash = [&vm] { return selectShowsHash(vm); };
    return ctx;
}

void runPadAction(VM& vm, PadHostAction a) {
    // None falls through with no effect, so callers can pass every result of padButtonDown.
    switch (a) {
    case PadHostAction::NextAspect: Platform::nextAspect(&vm); break;
    case PadHostAction::ToggleBezel: Platform::toggleBezel(); break;
    case PadHostAction::ToggleFps: Platform::toggleFps(); break;
    case PadHostAction::None: break;
    }
}

void controllerAdded(int deviceIndex) {
    // For an added event `which` is a device index; a null result (no mapping, already open, open
    // failed) means nothing to announce.
    SDL_GameController* c = openController(deviceIndex);
    if (!c) return;
    printf("[Gamepad] Controle conectado: %s (slot %d)\n", nameOf(c), deviceIndex);
    // A short rumble at 0x4000 of 0xFFFF strength for 150 ms acknowledges the connection.
    SDL_GameControllerRumble(c, 0x4000, 0x4000, 150);
}

void controllerRemoved(SDL_JoystickID id) {
    // Out of the list first, so that no game thread rumbles it once closed.
    SDL_GameController* c = s_controllers.remove(
        [&](SDL_GameController* h) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(h)) == id; });
    // A removal for a controller never opened here finds nothing and closes nothing.
    if (!c) return;
    printf("[Gamepad] Controle desconectado: %s\n", nameOf(c));
    SDL_GameControllerClose(c);
}

}  // namespace

void openControllersAtStart() {
    // Every joystick index is tried; openController filters out those that are not controllers or
    // are already open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_GameController* c = openController(i);
        if (!c) continue;
        printf("[Gamepad] Controle detectado na inicializacao: %s\n", nameOf(c));
        SDL_GameControllerRumble(c, 0x3000, 0x3000, 120);
    }
}

void closeControllers() {
    // Each handle takeAll hands back is closed, leaving no handle for later rumbles.
    for (SDL_GameController* c : s_controllers.takeAll()) SDL_GameControllerClose(c);
}

int getGamepadHeldDirection() {
    int d = 0;
    // Each visited controller's d-pad and left stick are folded into one direction by
    // controllerDirection; the callback returns true as soon as d is non-zero, and d keeps the
    // last value computed.
    s_controllers.forEach([&d](SDL_GameController* c) {
        auto down = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
        d = controllerDirection(down(SDL_CONTROLLER_BUTTON_DPAD_UP), down(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                                down(SDL_CONTROLLER_BUTTON_DPAD_LEFT), down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                                SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                                SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        return d != 0;
    });
    return d;
}

void handleControllerEvent(VM& vm, const SDL_Event& e) {
    // One timestamp for the whole event, so the direction rules see a single time.
    const uint32_t now = SDL_GetTicks();
    // Rules append key actions here; they reach the game only through deliverKeys below.
    KeyActions out;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        controllerAdded(e.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        controllerRemoved(e.cdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN: {
        // Keys go to the game before the host action runs.
        PadHostAction a = padButtonDown(s_pad, s_dir, e.cbutton.button, now, padContext(vm), out);
        deliverKeys(vm, out);
        runPadAction(vm, a);
        return;
    }
    case SDL_CONTROLLERBUTTONUP: {
        PadContext ctx = padContext(vm);
        // Only releases get heldDirection, so releaseDirection can fall back to a direction the
        // keyboard or a controller still holds.
        ctx.heldDirection = getHeldDirection();
        padButtonUp(s_pad, s_dir, e.cbutton.button, now, ctx, out);
        deliverKeys(vm, out);
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int axis = e.caxis.axis;
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            // Triggers take canSendKeys as a flag instead of being gated, so their held state is
            // tracked even when no key may be sent.
            padTrigger(s_pad, axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT, e.caxis.value, gameHasDisplayable(vm), out);
        } else if ((axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) &&
                   gameHasDisplayable(vm)) {
            int n = 0;
            // SDL's keyboard state array of n entries lets the stick rule merge the keyboard's
            // held direction with the controllers'.
            const Uint8* keys = SDL_GetKeyboardState(&n);
            stickMoved(s_dir, getGamepadHeldDirection(), keyboardHeldDirection(keys, n), now, out);
        }
        // Delivered even when empty, as for right-stick motion, which no rule handles.
        deliverKeys(vm, out);
        return;
    }
    default:
        return;
    }
}

}  // namespace vt
