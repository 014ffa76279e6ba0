// Native replacements of the game's options menu (class `bd`), its map
// dialog (`bt`), the version label of `rpg/a` and a byte-array check of
// `rpg/e`; and the hand-off of mouse and touch clicks to the open menu.
#pragma once

namespace vt {

class VM;

// Registers the natives of this file (keys of bd, bt, rpg/a and rpg/e).
void registerMenuOverrides(VM& vm);

// Offers a click in game pixels to the options menu last constructed, drawn
// or given a key. True when it hit a row (the row is selected and acted on).
// Takes the interpreter lock unless the caller owns it. Main thread.
bool bd_handle_mouse_click(VM& vm, int x, int y);

// Forgets the active options menu (after a cloud restore reloads the game,
// the menu object no longer belongs to what is shown).
void bd_reset_active_menu();

}  // namespace vt
