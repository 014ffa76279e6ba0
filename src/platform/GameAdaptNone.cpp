// The game-adaptation calls while the widescreen, menu and language code is
// not part of the build: the game keeps its own layout, clicks go to the
// phone keys, and the language stays as set.
// FIXME: replaced once updateJavaViewportVariables, forceRepaintImmediate,
// bd_handle_mouse_click and Platform::nextLanguage exist.
#include "GameLink.h"

namespace vt {

void adaptGameToWidth(VM&) {}
bool offerMouseClick(VM&, int, int) { return false; }
void nextLanguage(VM*) {}

}  // namespace vt
