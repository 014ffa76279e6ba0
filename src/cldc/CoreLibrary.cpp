// The library part of the native table: every java.* class's register call, in catalogue order.
#include "CoreLibrary.h"

namespace vt {

void registerCoreLibrary(VM& vm) {
    registerObject(vm);
    registerClass(vm);
    registerString(vm);
    registerStringBuffer(vm);
    registerSystem(vm);
    registerMath(vm);
    registerInteger(vm);
    registerRuntime(vm);
    registerThread(vm);
    registerThrowable(vm);
    registerPrintStream(vm);
    registerRandom(vm);
    registerVector(vm);
    registerVectorEnumeration(vm);
    registerHashtable(vm);
    registerByteArrayInputStream(vm);
    registerByteArrayOutputStream(vm);
    registerDataInputStream(vm);
    registerDataOutputStream(vm);
    registerInputStream(vm);
    registerOutputStream(vm);
}

}  // namespace vt
