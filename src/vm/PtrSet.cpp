// Open-addressing pointer set (linear probing, backward-shift deletion).
#include "PtrSet.h"

namespace vt {

bool PtrSet::contains(uint64_t bits) const {
    if (bits == 0 || used == 0) return false;
    size_t mask = table.size() - 1;
    for (size_t i = slotOf(bits);; i = (i + 1) & mask) {
        uint64_t v = table[i];
        if (v == bits) return true;
        if (v == 0) return false;
    }
}

bool PtrSet::insert(const Object* p) {
    uint64_t bits = uint64_t(uintptr_t(p));
    if (bits == 0) return false;
    // Keep the load factor at or below one half.
    if ((used + 1) * 2 > table.size()) rehash(table.empty() ? 1024 : table.size() * 2);
    size_t mask = table.size() - 1;
    for (size_t i = slotOf(bits);; i = (i + 1) & mask) {
        if (table[i] == bits) return false;
        if (table[i] == 0) {
            table[i] = bits;
            ++used;
            return true;
        }
    }
}

bool PtrSet::erase(const Object* p) {
    uint64_t bits = uint64_t(uintptr_t(p));
    if (bits == 0 || used == 0) return false;
    size_t mask = table.size() - 1;
    size_t i = slotOf(bits);
    while (table[i] != bits) {
        if (table[i] == 0) return false;
        i = (i + 1) & mask;
    }
    // Shift later members of the probe run back so no lookup stops early.
    for (size_t j = (i + 1) & mask; table[j] != 0; j = (j + 1) & mask) {
        size_t home = slotOf(table[j]);
        // table[j] may move into the hole at i when its home is not in (i, j].
        bool homeBetween = (i <= j) ? (home > i && home <= j) : (home > i || home <= j);
        if (!homeBetween) {
            table[i] = table[j];
            i = j;
        }
    }
    table[i] = 0;
    --used;
    return true;
}

void PtrSet::clear() {
    table.clear();
    used = 0;
    shift = 64;
}

void PtrSet::reserve(size_t n) {
    size_t cap = 1024;
    while (cap < n * 2) cap *= 2;
    if (cap > table.size()) rehash(cap);
}

void PtrSet::rehash(size_t capacity) {
    std::vector<uint64_t> old = std::move(table);
    table.assign(capacity, 0);
    shift = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift;
    size_t mask = capacity - 1;
    for (uint64_t v : old) {
        if (v == 0) continue;
        size_t i = slotOf(v);
        while (table[i] != 0) i = (i + 1) & mask;
        table[i] = v;
    }
}

}  // namespace vt
