// Pointer set as per-block bitmaps in an open-addressing table (linear
// probing, backward-shift deletion).
#include "PtrSet.h"

#include <cstring>

namespace vt {

namespace {

constexpr uint64_t kAlignMask = 7;   // 8-byte grain

bool isEmptyMap(const uint64_t* w, int n) {
    for (int k = 0; k < n; ++k)
        if (w[k]) return false;
    return true;
}

}  // namespace

size_t PtrSet::find(uint64_t key) const {
    if (blocks == 0) return SIZE_MAX;
    if (lastSlot < keys.size() && keys[lastSlot] == key) return lastSlot;
    size_t mask = keys.size() - 1;
    for (size_t i = homeOf(key);; i = (i + 1) & mask) {
        uint64_t k = keys[i];
        if (k == key) return i;
        if (k == 0) return SIZE_MAX;
    }
}

bool PtrSet::contains(uint64_t bits) const {
    if (bits == 0 || (bits & kAlignMask) != 0) return false;
    size_t i = find(keyOf(bits));
    return i != SIZE_MAX && (maps[i].w[wordOf(bits)] & maskOf(bits)) != 0;
}

bool PtrSet::insert(const Object* p) {
    uint64_t bits = uint64_t(uintptr_t(p));
    if (bits == 0 || (bits & kAlignMask) != 0) return false;
    uint64_t key = keyOf(bits);
    size_t i = find(key);
    if (i == SIZE_MAX) {
        // A new block. Keep the load factor at or below one half.
        if ((blocks + 1) * 2 > keys.size()) rehash(keys.empty() ? kMinCapacity : keys.size() * 2);
        size_t mask = keys.size() - 1;
        for (i = homeOf(key); keys[i] != 0; i = (i + 1) & mask) {
        }
        keys[i] = key;
        std::memset(&maps[i], 0, sizeof(Bitmap));
        ++blocks;
        if (blocks > peakBlocks) peakBlocks = blocks;
    }
    lastSlot = i;
    uint64_t& word = maps[i].w[wordOf(bits)];
    uint64_t m = maskOf(bits);
    if (word & m) return false;
    word |= m;
    ++used;
    return true;
}

bool PtrSet::erase(const Object* p) {
    uint64_t bits = uint64_t(uintptr_t(p));
    if (bits == 0 || (bits & kAlignMask) != 0) return false;
    size_t i = find(keyOf(bits));
    if (i == SIZE_MAX) return false;
    uint64_t& word = maps[i].w[wordOf(bits)];
    uint64_t m = maskOf(bits);
    if (!(word & m)) return false;
    word &= ~m;
    --used;
    lastSlot = i;
    if (word == 0 && isEmptyMap(maps[i].w, kWords)) removeSlot(i);
    return true;
}

void PtrSet::removeSlot(size_t i) {
    size_t mask = keys.size() - 1;
    // Shift later entries of the probe run back so no lookup stops early.
    for (size_t j = (i + 1) & mask; keys[j] != 0; j = (j + 1) & mask) {
        size_t home = homeOf(keys[j]);
        // The entry at j may move into the hole at i when its home is not in (i, j].
        bool homeBetween = (i <= j) ? (home > i && home <= j) : (home > i || home <= j);
        if (!homeBetween) {
            keys[i] = keys[j];
            maps[i] = maps[j];
            i = j;
        }
    }
    keys[i] = 0;
    --blocks;
}

void PtrSet::clear() {
    keys.clear();
    maps.clear();
    blocks = 0;
    peakBlocks = 0;
    used = 0;
    shift = 64;
    lastSlot = 0;
}

void PtrSet::reserve(size_t n) {
    size_t cap = kMinCapacity;
    while (cap < n * 2) cap *= 2;
    if (cap > keys.size()) rehash(cap);
}

void PtrSet::shrinkToFit() {
    size_t cap = kMinCapacity;
    // Room to grow before the next rehash, and for the last cycle's peak.
    while (cap < blocks * 4 || cap < peakBlocks * 2) cap *= 2;
    if (cap * 2 <= keys.size()) rehash(cap);
    peakBlocks = blocks;
}

void PtrSet::rehash(size_t capacity) {
    std::vector<uint64_t> oldKeys = std::move(keys);
    std::vector<Bitmap> oldMaps = std::move(maps);
    keys.assign(capacity, 0);
    maps.resize(capacity);
    shift = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift;
    size_t mask = capacity - 1;
    for (size_t s = 0; s < oldKeys.size(); ++s) {
        uint64_t k = oldKeys[s];
        if (k == 0) continue;
        size_t i = homeOf(k);
        while (keys[i] != 0) i = (i + 1) & mask;
        keys[i] = k;
        maps[i] = oldMaps[s];
    }
    lastSlot = 0;
}

}  // namespace vt
