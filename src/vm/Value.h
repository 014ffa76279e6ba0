// The untagged 8-byte slot that holds every Java value the VM moves.
#pragma once

#include <cstdint>
#include <bit>

namespace vt {

class Object;

// One slot of a field, a static, an array of references, a local variable or
// an operand-stack entry. Nothing in the slot says what it holds: the class's
// reference maps, an array's element type or the bytecode decide.
//
// An int lives in the low half (`i`); writers of an int store only those 32
// bits and readers read only those. A long or double takes one slot in field
// and static storage and two consecutive slots on stacks and in locals, with
// the 64-bit value in the first. Null is all zero.
union Value {
    int64_t j;  // first, so that `Value{}` and `Value{n}` set all 64 bits
    int32_t i;
    float f;
    double d;
    Object* ref;

    static Value ofInt(int32_t v) { Value x; x.j = 0; x.i = v; return x; }
    static Value ofLong(int64_t v) { Value x; x.j = v; return x; }
    static Value ofRef(Object* o) { Value x; x.j = 0; x.ref = o; return x; }
};

static_assert(sizeof(Value) == 8, "a Value is one 8-byte slot");
static_assert(sizeof(Object*) == 8, "references must fit a 64-bit slot");
static_assert(std::endian::native == std::endian::little,
              "an int is the low half of a slot only on little-endian hosts");

}  // namespace vt
