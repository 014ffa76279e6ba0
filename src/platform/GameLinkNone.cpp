// Key delivery while the MIDP display is not part of the build: there is never
// a current Displayable, so no key reaches a game.
// FIXME: replaced by GameLink.cpp once the display global g_display exists.
#include "GameLink.h"

namespace vt {

bool gameHasDisplayable(VM&) { return false; }
void sendKeyPressed(VM&, int) {}
void sendKeyReleased(VM&, int) {}
bool isMenuModeActive(VM&) { return false; }
bool selectShowsHash(VM&) { return false; }
void markGameLayoutChanged(VM&, bool) {}

}  // namespace vt
