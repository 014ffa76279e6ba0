// Helpers shared by the core library's natives: table rows, receiver checks, key match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "VM.h"

namespace vt {

// One row of a native table: the native key ("java/util/Vector.size:()I")
// and the function bound to it. Every native file ends with an array of
// these and one register function that hands it to addNatives.
struct NativeRow {
    const char* key;
    NativeFn fn;
};

// Inserts rows into the VM's native table by assignment, so a key that is
// registered again keeps the later function.
template <size_t N>
inline void addNatives(VM& vm, const NativeRow (&rows)[N]) {
    for (const NativeRow& row : rows) vm.natives[row.key] = row.fn;
}

// The object in a slot as host class T, checked against the kind T has.
// Null raises NullPointerException. Another kind means a native was bound to
// a class whose objects are not T: a VM defect, not a Java error, so it stops.
template <class T>
inline T* hostObject(VM& vm, Value slot, Kind kind) {
    Object* obj = slot.ref;
    if (!obj) vm.npe();
    if (obj->kind != kind) {
        VM::fatal("native chamado com objeto de tipo inesperado: " +
                  (obj->cls ? obj->cls->name : std::string("?")));
    }
    return static_cast<T*>(obj);
}

// The array in a slot; null raises NullPointerException. A non-array is a
// VM defect (the descriptor promised an array) and stops the run.
inline Array* arrayArg(VM& vm, Value slot) {
    return hostObject<Array>(vm, slot, Kind::ArrayKind);
}

// Charges the heap for what a native's change adds to (or takes from) the
// size of an object that grows after it is made (StringBuffer, Vector,
// Hashtable, ByteArrayOutputStream), so that its real size counts against
// the collection threshold: declare one right before the change (after any
// call back into Java); the difference is charged when it goes out of scope.
class SizeCharge {
public:
    SizeCharge(VM& vm, const Object* obj) : vm_(vm), obj_(obj), before_(obj->bytes()) {}
    ~SizeCharge() { vm_.recharge(before_, obj_->bytes()); }
    SizeCharge(const SizeCharge&) = delete;
    SizeCharge& operator=(const SizeCharge&) = delete;

private:
    VM& vm_;
    const Object* obj_;
    size_t before_;
};

// The key match of Vector.indexOf and Hashtable: the same reference, or two
// non-null Strings with the same UTF-16 code units. No Java equals is called.
inline bool keyMatches(Object* a, Object* b) {
    if (a == b) return true;
    Str* sa = asStr(a);
    Str* sb = asStr(b);
    return sa && sb && sa->chars == sb->chars;
}

// Throws ArrayIndexOutOfBoundsException with the index in decimal.
[[noreturn]] inline void throwIndex(VM& vm, int32_t index) {
    vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", std::to_string(index));
}

// Whether [off, off + len) is a valid slice of an array of `length`
// elements, computed without overflow.
inline bool sliceInBounds(int32_t off, int32_t len, int32_t length) {
    return off >= 0 && len >= 0 && int64_t(off) + int64_t(len) <= int64_t(length);
}

}  // namespace vt
