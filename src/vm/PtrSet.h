// Hash set of object pointers kept as per-block bitmaps: the heap's live set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vt {

class Object;

// Set of non-null, 8-byte aligned Object pointers (every Object is: it has a
// vtable pointer). The address space is cut into 4 KiB blocks; an open-
// addressing table (linear probing, backward-shift deletion) maps each block
// that holds members to a 512-bit bitmap with one bit per 8-byte position.
//
// Objects allocated one after the other sit in the same few blocks, so the
// allocator's stream of inserts and the sweep's stream of erases keep hitting
// the same table entry (remembered across calls) instead of missing the cache
// once per object, and the table has one entry per block rather than per
// object. A lookup of an arbitrary 64-bit value (the collector's
// conservative stack test) is still one short probe sequence plus a bit test.
class PtrSet {
public:
    bool insert(const Object* p);             // false when already present, null or misaligned
    bool erase(const Object* p);              // false when absent
    bool contains(const Object* p) const { return contains(uint64_t(uintptr_t(p))); }
    bool contains(uint64_t bits) const;       // any 64-bit value, e.g. a stack slot
    size_t count(const Object* p) const { return contains(p) ? 1 : 0; }
    size_t size() const { return used; }
    size_t tableSlots() const { return keys.size(); }   // one slot per block, at most half in use
    bool empty() const { return used == 0; }
    void clear();
    void reserve(size_t n);                   // room for n members in distinct blocks
    // Gives back table space after many erasures (the collector calls it
    // after a sweep), so the table follows the live heap down as well as up.
    // It keeps room for as many blocks as were in use at once since the
    // last call: a heap that fills up the same way every collection cycle
    // does not shrink and regrow the table (each regrowth holds the old and
    // the new table at once) every cycle, and one that stays smaller gives
    // the room back at the following call.
    void shrinkToFit();

private:
    static constexpr int kBlockShift = 12;    // 4 KiB blocks
    static constexpr int kGrainShift = 3;     // members are 8-byte aligned
    static constexpr int kWords = (1 << (kBlockShift - kGrainShift)) / 64;
    static constexpr size_t kMinCapacity = 64;

    struct Bitmap {
        uint64_t w[kWords];
    };

    // Table key of a value: its block number plus one (0 marks an empty slot).
    static uint64_t keyOf(uint64_t bits) { return (bits >> kBlockShift) + 1; }
    // Word and bit of a value inside its block's bitmap.
    static size_t wordOf(uint64_t bits) { return (bits >> (kGrainShift + 6)) & (kWords - 1); }
    static uint64_t maskOf(uint64_t bits) { return uint64_t(1) << ((bits >> kGrainShift) & 63); }

    size_t homeOf(uint64_t key) const {
        return size_t((key * 0x9E3779B97F4A7C15ull) >> shift);   // Fibonacci hashing
    }
    // Slot of a block's entry, or SIZE_MAX when the block has no members.
    size_t find(uint64_t key) const;
    void removeSlot(size_t i);
    void rehash(size_t capacity);

    std::vector<uint64_t> keys;               // per slot: block key, 0 when empty
    std::vector<Bitmap> maps;                 // per slot: members in that block
    size_t blocks = 0;                        // occupied slots
    size_t peakBlocks = 0;                    // most occupied slots since the last shrinkToFit
    size_t used = 0;                          // members
    int shift = 64;
    size_t lastSlot = 0;                      // slot of the last block inserted into or erased from
};

}  // namespace vt
