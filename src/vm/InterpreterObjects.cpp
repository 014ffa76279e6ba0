// Allocation and type-test helpers of the interpreter: newarray element
// types, multi-dimensional arrays, and the array rules of checkcast and
// instanceof.
#include "Interpreter.h"

namespace vt {

namespace {

bool isPrimitiveElem(char c) {
    switch (c) {
    case 'Z': case 'C': case 'F': case 'D': case 'B': case 'S': case 'I': case 'J': return true;
    default: return false;
    }
}

// One level of a multi-dimensional array: level `depth` of `desc`, whose
// `depth + 1` leading '['s are consumed by this array and the ones around it.
// Nothing here collects, so the arrays made so far need no pinning.
Array* makeLevel(VM& vm, const std::string& desc, const Value* counts, int dims, int depth) {
    int32_t n = counts[depth].i;
    if (depth == dims - 1) {
        size_t pos = size_t(depth) + 1;
        char elem = pos < desc.size() ? desc[pos] : 'L';
        return isPrimitiveElem(elem) ? vm.newArray(elem, n) : vm.newRefArray(n);
    }
    Array* a = vm.newRefArray(n);
    for (int32_t k = 0; k < n; k++) a->refs()[k] = makeLevel(vm, desc, counts, dims, depth + 1);
    return a;
}

}  // namespace

char newarrayElemType(uint8_t typeCode) {
    static const char kTypes[8] = {'Z', 'C', 'F', 'D', 'B', 'S', 'I', 'J'};
    if (typeCode < 4 || typeCode > 11) VM::fatal("newarray tipo " + std::to_string(typeCode));
    return kTypes[typeCode - 4];
}

Array* newMultiArray(VM& vm, const std::string& desc, const Value* counts, int dims) {
    for (int k = 0; k < dims; k++) {
        if (counts[k].i < 0) vm.throwNew("java/lang/NegativeArraySizeException", "");
    }
    vm.maybeGC();
    return makeLevel(vm, desc, counts, dims, 0);
}

bool isInstanceForCast(VM& vm, Object* obj, ClassInfo* target) {
    // Every array type resolves to the common array class "[": any array
    // matches any array type, and nothing else does.
    if (target == vm.arrayClass) return obj->kind == Kind::ArrayKind;
    return vm.isInstance(obj, target);
}

}  // namespace vt
