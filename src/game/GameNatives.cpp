// Registration of the game-class natives.
#include "GameNatives.h"

#include "Localization.h"
#include "MenuOverrides.h"
#include "Viewport.h"

namespace vt {

void registerGameClassSizeNatives(VM& vm) { registerViewportNatives(vm); }

void registerGameOverrides(VM& vm) {
    registerLocalizationNatives(vm);
    registerMenuOverrides(vm);
}

}  // namespace vt
