// The platform's calls into the game adaptation (GameLink.h): a width change
// and a click on the game's menu.
#include "GameLink.h"
#include "GameLock.h"
#include "MenuOverrides.h"
#include "Viewport.h"

namespace vt {

void adaptGameToWidth(VM& vm) {
    GameLock lock(vm);
    updateJavaViewportVariables(vm);
    forceRepaintImmediate(vm);
}

bool offerMouseClick(VM& vm, int gx, int gy) { return bd_handle_mouse_click(vm, gx, gy); }

}  // namespace vt
