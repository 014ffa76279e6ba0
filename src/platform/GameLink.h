// The platform's calls into the running game: key delivery to the current
// Canvas, the game-state reads the input rules need, and the game-side
// adjustments after a change of screen width or window size. Every call that
// touches the VM takes the interpreter lock unless the caller owns it.
#pragma once

namespace vt {

class VM;

// ---- keys and game state (GameLink.cpp) ----

// Whether the display exists and shows a Displayable; key events are dropped
// without one.
bool gameHasDisplayable(VM& vm);

// Delivers keyPressed / keyReleased to the current Displayable. "5" becomes
// the left soft key while the game shows its menu. Java exceptions from the
// handler are logged and swallowed.
void sendKeyPressed(VM& vm, int code);
void sendKeyReleased(VM& vm, int code);

// The game shows its menu: static byte d of class di holds 5.
bool isMenuModeActive(VM& vm);

// The game's flag (eb.f, else g.f) that turns the controller's Select into "#".
bool selectShowsHash(VM& vm);

// After a window resize (withMenuFlags: also g's flags) or a fullscreen
// switch: sets the game's "layout changed" static booleans.
void markGameLayoutChanged(VM& vm, bool withMenuFlags);

// ---- widescreen, menus and language (src/game) ----

// The logical width changed: adapt the game's layout variables to it and
// repaint at once (updateJavaViewportVariables, forceRepaintImmediate).
void adaptGameToWidth(VM& vm);

// Offers a click in game pixels to the game's open menu; true when used.
bool offerMouseClick(VM& vm, int gx, int gy);

// F2 and the options menu: the next interface language (Localization.cpp).
void nextLanguage(VM* vm);

// ---- for the game adaptation (DisplayControls.cpp) ----

// Uploads the screen image to the screen texture at once, when it exists
// (after a forced repaint). Main thread.
void uploadScreenNow();

}  // namespace vt
