// Registration of the MIDP profile's natives: every class's table in turn.
#include "MidpLibrary.h"

namespace vt {

void registerMidpLibrary(VM& vm) {
    registerFont(vm);
    registerGraphics(vm);
    registerImage(vm);
    registerRecordStore(vm);
}

}  // namespace vt
