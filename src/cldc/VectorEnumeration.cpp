// java.util.VectorEnumeration natives: a live walk over a Vector.
#include "CoreLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

Enum* self(VM& vm, Value* args) { return hostObject<Enum>(vm, args[0], Kind::Enumeration); }

// The Vector's current size: elements added or removed after the
// enumeration was made are seen. An enumeration without a Vector is empty.
size_t currentSize(const Enum* e) { return e->vec ? e->vec->items.size() : 0; }

// hasMoreElements:()Z
void VectorEnumeration_hasMoreElements(VM& vm, Value* args, Value* result) {
    Enum* e = self(vm, args);
    *result = Value::ofInt(e->index >= 0 && size_t(e->index) < currentSize(e) ? 1 : 0);
}

// nextElement:()Ljava/lang/Object;
void VectorEnumeration_nextElement(VM& vm, Value* args, Value* result) {
    Enum* e = self(vm, args);
    if (e->index < 0 || size_t(e->index) >= currentSize(e)) {
        vm.throwNew("java/util/NoSuchElementException", "");
    }
    *result = Value::ofRef(e->vec->items[size_t(e->index)]);
    e->index++;
}

const NativeRow kVectorEnumerationNatives[] = {
    {"java/util/VectorEnumeration.hasMoreElements:()Z", VectorEnumeration_hasMoreElements},
    {"java/util/VectorEnumeration.nextElement:()Ljava/lang/Object;", VectorEnumeration_nextElement},
};

}  // namespace

void registerVectorEnumeration(VM& vm) { addNatives(vm, kVectorEnumerationNatives); }

}  // namespace vt
