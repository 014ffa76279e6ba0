// Game-controller button and trigger rules, one table row per button.
#include "PadInput.h"

#include <SDL_gamecontroller.h>

#include "KeyCodes.h"

namespace vt {

namespace {

enum class ButtonKind {
    // Buttons not listed in kButtons fall outside every kind and are ignored.
    Key,         // presses `code` on down, releases it on up
    Direction,   // a d-pad arm
    Select,      // Back: "#" or "*" on release, or a modifier for Start and the right stick
    Guide,       // next aspect mode
    Start,       // left soft key (right soft key in the menu), or Select + Start
    RightStick,  // frame rate, or Select + right stick: bezel
};

// `code` is the game key for Key and Direction rows; other kinds use 0 and pick their key at run
// time.
struct ButtonRow {
    SDL_GameControllerButton button;
    ButtonKind kind;
    int code;
};

const ButtonRow kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, ButtonKind::Key, key::kFire},
    {SDL_CONTROLLER_BUTTON_B, ButtonKind::Key, key::kSoftRight},
    {SDL_CONTROLLER_BUTTON_X, ButtonKind::Key, key::kNum1},
    {SDL_CONTROLLER_BUTTON_Y, ButtonKind::Key, key::kNum3},
    {SDL_CONTROLLER_BUTTON_BACK, ButtonKind::Select, 0},
    {SDL_CONTROLLER_BUTTON_GUIDE, ButtonKind::Guide, 0},
    {SDL_CONTROLLER_BUTTON_START, ButtonKind::Start, 0},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, ButtonKind::Key, key::kStar},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, ButtonKind::RightStick, 0},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ButtonKind::Key, key::kNum7},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ButtonKind::Key, key::kNum9},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, ButtonKind::Direction, key::kUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ButtonKind::Direction, key::kDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ButtonKind::Direction, key::kLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ButtonKind::Direction, key::kRight},
};

// Linear search over the table; null for a button without a row, such as paddles.
const ButtonRow* findButton(int button) {
    for (const ButtonRow& row : kButtons) {
        if (row.button == button) return &row;
    }
    return nullptr;
}

// An empty std::function counts as false instead of throwing bad_function_call.
bool ask(const std::function<bool()>& f) { return f && f(); }

// In the game's menu Start acts as the right soft key, elsewhere as the left one.
int startKey(const PadContext& ctx) { return ask(ctx.menuMode) ? key::kSoftRight : key::kSoftLeft; }

}  // namespace

PadHostAction padButtonDown(PadState& p, DirectionState& d, int button, uint32_t now, const PadContext& ctx,
                            KeyActions& out) {
    const ButtonRow* row = findButton(button);
    if (!row) return PadHostAction::None;
    switch (row->kind) {
    case ButtonKind::Key:
        // Without a displayable the press is dropped, and padButtonUp drops the matching release
        // the same way.
        if (ctx.canSendKeys) out.push_back({KeyAction::Press, row->code});
        return PadHostAction::None;
    case ButtonKind::Direction:
        // Pressing the arm that is already the active direction adds nothing, so up on the d-pad
        // while up is active sends no second press.
        if (ctx.canSendKeys && row->code != d.activeDirection) pressDirection(d, row->code, now, out);
        return PadHostAction::None;
    case ButtonKind::Select:
        // Select only arms combo tracking on the way down; its own key is decided on release.
        p.selectButtonHeld = true;
        p.selectUsedInCombo = false;
        return PadHostAction::None;
    case ButtonKind::Guide:
        return PadHostAction::NextAspect;
    case ButtonKind::Start:
        // Select + Start marks both buttons used, so Select's release taps nothing and Start's
        // release sends no release for a soft key never pressed.
        if (p.selectButtonHeld) {
            p.selectUsedInCombo = true;
            p.startUsedInCombo = true;
            return PadHostAction::NextAspect;
        }
        if (ctx.canSendKeys) out.push_back({KeyAction::Press, startKey(ctx)});
        return PadHostAction::None;
    case ButtonKind::RightStick:
        if (p.selectButtonHeld) {
            // startUsedInCombo stays untouched here because Start took no part.
            p.selectUsedInCombo = true;
            return PadHostAction::ToggleBezel;
        }
        return PadHostAction::ToggleFps;
    }
    // Reached only if a kind lacks a case above.
    return PadHostAction::None;
}

void padButtonUp(PadState& p, DirectionState& d, int button, uint32_t now, const PadContext& ctx, KeyActions& out) {
    const ButtonRow* row = findButton(button);
    if (!row) return;
    switch (row->kind) {
    case ButtonKind::Key:
        if (ctx.canSendKeys) out.push_back({KeyAction::Release, row->code});
        break;
    case ButtonKind::Direction:
        if (ctx.canSendKeys) releaseDirection(d, row->code, ctx.heldDirection, now, out);
        break;
    case ButtonKind::Select:
        p.selectButtonHeld = false;
        // A Select press with no combination in between taps "#" when the game's flag says so,
        // otherwise "*".
        if (!p.selectUsedInCombo && ctx.canSendKeys) {
            out.push_back({KeyAction::Tap, ask(ctx.selectShowsHash) ? key::kHash : key::kStar});
        }
        p.selectUsedInCombo = false;
        break;
    case ButtonKind::Start:
        // The combination flag is cleared on Start's own release.
        if (p.startUsedInCombo) {
            p.startUsedInCombo = false;
        } else if (ctx.canSendKeys) {
            out.push_back({KeyAction::Release, startKey(ctx)});
        }
        break;
    case ButtonKind::Guide:
    case ButtonKind::RightStick:
        break;
    }
}

void padTrigger(PadState& p, bool leftTrigger, int value, bool canSendKeys, KeyActions& out) {
    // Edge detection: with the threshold at 16000, moving from 0 to 20000 flips held to true and
    // acts once; 25000 afterwards changes nothing.
    bool held = value > kTriggerThreshold;
    bool& was = leftTrigger ? p.ltHeld : p.rtHeld;
    if (held == was) return;
    // The new state is stored before the canSendKeys check, so the edge is used up even when no
    // key goes out.
    was = held;
    if (!canSendKeys) return;
    if (leftTrigger) {
        // The left trigger acts only when pulled; letting it go sends nothing.
        if (held) out.push_back({KeyAction::Tap, key::kHash});
    } else {
        out.push_back({held ? KeyAction::Press : KeyAction::Release, key::kNum0});
    }
}

}  // namespace vt
