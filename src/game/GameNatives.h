// The natives that replace methods of the game's own classes, registered by
// VM::registerNatives: the size getters of class `f` before the library, the
// text-table constructor and the menu overrides after it.
#pragma once

namespace vt {

class VM;

// f.getWidth:()I, f.getHeight:()I.
void registerGameClassSizeNatives(VM& vm);
// ch.<init>, bd, bt, rpg/a and rpg/e; also hooks rpg/d's initialisation.
void registerGameOverrides(VM& vm);

}  // namespace vt
