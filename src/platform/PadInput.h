// Game-controller rules: buttons, the Select combinations and the triggers,
// as a pure state machine beside the direction rules of InputState.
#pragma once

#include <functional>

#include "InputState.h"

namespace vt {

struct PadState {
    bool selectButtonHeld = false;
    bool selectUsedInCombo = false;
    bool startUsedInCombo = false;
    bool ltHeld = false;
    bool rtHeld = false;
};

// Host actions a controller can ask for besides game keys.
enum class PadHostAction { None, NextAspect, ToggleBezel, ToggleFps };

// What the rules need to know about the game, asked only when a rule needs
// it (each answer takes the interpreter lock).
struct PadContext {
    bool canSendKeys = false;             // the display has a current displayable
    std::function<bool()> menuMode;       // the game shows its menu
    std::function<bool()> selectShowsHash;  // the game's flag that turns Select into "#"
    int heldDirection = 0;                // getHeldDirection() after the event (releases only)
};

// Triggers count as held beyond this axis value (of 0..32767).
inline constexpr int kTriggerThreshold = 16000;

// A button (SDL_GameControllerButton) went down or up.
PadHostAction padButtonDown(PadState& p, DirectionState& d, int button, uint32_t now, const PadContext& ctx,
                            KeyActions& out);
void padButtonUp(PadState& p, DirectionState& d, int button, uint32_t now, const PadContext& ctx, KeyActions& out);

// A trigger axis moved: the left trigger taps "#" as it is pulled; the right
// one holds "0" while pulled.
void padTrigger(PadState& p, bool leftTrigger, int value, bool canSendKeys, KeyActions& out);

}  // namespace vt
