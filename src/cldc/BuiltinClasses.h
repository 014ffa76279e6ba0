// The built-in class catalogue: every library class the host supplies without a class file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Object.h"

namespace vt {

// One built-in class. VM start-up makes a class record from each row, in
// table order; a superclass always comes before its subclasses and an
// interface before the classes that implement it.
struct BuiltinClass {
    const char* name;         // internal name
    const char* super;        // null only for java/lang/Object
    const char* interfaces;   // comma-separated internal names; "" for none
    Kind kind;                // the host object its instances are
    int32_t slots;            // plain instance slots it adds (all references)
    bool isInterface;
};

// The whole catalogue; the last row is the common array class "[".
extern const BuiltinClass kBuiltin[];
extern const size_t kBuiltinCount;

}  // namespace vt
