// VM::registerNatives, the first of the two routines that fill the native
// table at start-up (VM::registerMidp, the second, belongs to src/midp). The
// natives themselves live with their classes; each file adds one table.
#include "cldc/CoreLibrary.h"
#include "game/GameNatives.h"
#include "midp/MidpLibrary.h"
#include "VM.h"

namespace vt {

// Core library natives and the game overrides, in this order: the keys of
// game class "f", the library, then the other game overrides.
void VM::registerNatives() {
    registerGameClassSizeNatives(*this);
    registerCoreLibrary(*this);
    // Connector.open is part of the core table: networking is refused the
    // same way whatever profile classes are present.
    registerConnector(*this);
    registerGameOverrides(*this);
}

}  // namespace vt
