// Open-addressing hash set of object pointers: the heap's live set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vt {

class Object;

// Set of non-null Object pointers with linear probing and backward-shift
// deletion: inserting allocates only when the table grows, and a lookup of an
// arbitrary 64-bit value (the collector's conservative stack test) is one
// short probe sequence. Null is the empty marker and is never a member.
class PtrSet {
public:
    bool insert(const Object* p);             // false when already present or null
    bool erase(const Object* p);              // false when absent
    bool contains(const Object* p) const { return contains(uint64_t(uintptr_t(p))); }
    bool contains(uint64_t bits) const;       // any 64-bit value, e.g. a stack slot
    size_t count(const Object* p) const { return contains(p) ? 1 : 0; }
    size_t size() const { return used; }
    bool empty() const { return used == 0; }
    void clear();
    void reserve(size_t n);

private:
    size_t slotOf(uint64_t bits) const {
        // Objects are at least 16-byte aligned; Fibonacci hashing spreads the rest.
        return size_t(((bits >> 4) * 0x9E3779B97F4A7C15ull) >> shift);
    }
    void rehash(size_t capacity);

    std::vector<uint64_t> table;
    size_t used = 0;
    int shift = 64;
};

}  // namespace vt
