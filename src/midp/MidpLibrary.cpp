// Registration of the MIDP profile's natives: every class's table in turn.
#include "MidpLibrary.h"
#include "MediaLibrary.h"

namespace vt {

void registerMidpLibrary(VM& vm) {
    registerDisplayable(vm);
    registerCanvas(vm);
    registerDisplay(vm);
    registerFont(vm);
    registerGraphics(vm);
    registerImage(vm);
    registerMidlet(vm);
    registerRecordStore(vm);
    registerMedia(vm);
}

}  // namespace vt
