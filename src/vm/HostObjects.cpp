// Host object classes: object storage, field slots and what each one traces.
#include <algorithm>
#include <cstring>
#include <new>

#include "ClassInfo.h"
#include "Object.h"

namespace vt {

namespace {

// Offset of inline storage behind an object of type T, 8-byte aligned.
template <class T>
constexpr size_t storageOffset() {
    // Rounds the object's size up to a multiple of 8, so a 44-byte type puts its storage at offset
    // 48.
    return (sizeof(T) + 7) & ~size_t(7);
}

}  // namespace

void Object::traceSlots(std::vector<Object*>& found) const {
    // Without a class there is no reference map, so nothing is reported.
    const std::vector<uint8_t>* refMap = cls ? &cls->instanceRefMap : nullptr;
    // Only slots both marked in the class's reference map and present in the object are visited; a
    // map longer or shorter than slotCount is cut to the shorter of the two.
    size_t mapped = refMap ? std::min<size_t>(refMap->size(), slotCount) : 0;
    for (size_t i = 0; i < mapped; ++i)
        if ((*refMap)[i] && slotData[i].ref) found.push_back(slotData[i].ref);
}

int Array::elemSize(char elemType) {
    switch (elemType) {
    case 'B': case 'Z': return 1;
    case 'C': case 'S': return 2;
    case 'I': case 'F': return 4;
    // Any other letter, such as 'L' or 'J', takes 8 bytes, which is what Array::trace reads as one
    // Object* per element.
    default: return 8;
    }
}

// Header and elements share one pool block: for 'C' with length 10, n is 20 bytes and the block is
// storageOffset<Array>() + 20. A negative length yields an empty array of length 0.
Array* Array::create(ObjectPool& pool, char elemType, int32_t length) {
    size_t n = length > 0 ? size_t(length) * size_t(elemSize(elemType)) : 0;
    uint8_t sizeClass = 0;
    void* mem = pool.allocate(storageOffset<Array>() + n, sizeClass);
    Array* arr = new (mem) Array();
    arr->poolClass = sizeClass;
    arr->kind = Kind::ArrayKind;
    arr->elemType = elemType;
    arr->length = length > 0 ? length : 0;
    arr->data.ptr = static_cast<uint8_t*>(mem) + storageOffset<Array>();
    arr->data.n = n;
    // Zeroing makes reference elements start as null and numeric ones as 0.
    std::memset(arr->data.ptr, 0, n);
    return arr;
}

void Array::trace(std::vector<Object*>& found) const {
    // Only reference arrays hold objects to trace.
    if (elemType != 'L') return;
    Object* const* r = reinterpret_cast<Object* const*>(data.ptr);
    for (int32_t i = 0; i < length; ++i)
        if (r[i]) found.push_back(r[i]);
}

// Null references are skipped so that every trace reports only real objects.
static void add(std::vector<Object*>& found, Object* o) {
    if (o) found.push_back(o);
}

void Vec::trace(std::vector<Object*>& found) const {
    for (Object* o : items) add(found, o);
}
void Enum::trace(std::vector<Object*>& found) const { add(found, vec); }
void Dis::trace(std::vector<Object*>& found) const { add(found, in); }
void Dos::trace(std::vector<Object*>& found) const { add(found, out); }
void ThreadObj::trace(std::vector<Object*>& found) const { add(found, target); }
void HashtableObj::trace(std::vector<Object*>& found) const {
    for (const HTEntry& e : entries) {
        add(found, e.key);
        add(found, e.value);
    }
}
void DisplayObj::trace(std::vector<Object*>& found) const { add(found, current); }
void ImageObj::trace(std::vector<Object*>& found) const { add(found, graphics); }
void GraphicsObj::trace(std::vector<Object*>& found) const { add(found, target); }
void VolumeControlObj::trace(std::vector<Object*>& found) const { add(found, player); }

}  // namespace vt
