// Host object classes: inline-storage allocation and what each one traces.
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
    return (sizeof(T) + 7) & ~size_t(7);
}

}  // namespace

Instance* Instance::create(int32_t slotCount) {
    size_t n = slotCount > 0 ? size_t(slotCount) : 0;
    void* mem = ::operator new(storageOffset<Instance>() + n * sizeof(Value));
    Instance* inst = new (mem) Instance();
    inst->kind = Kind::Plain;
    inst->slots.ptr = reinterpret_cast<Value*>(static_cast<char*>(mem) + storageOffset<Instance>());
    inst->slots.n = n;
    for (size_t i = 0; i < n; ++i) inst->slots.ptr[i].j = 0;
    return inst;
}

void Instance::trace(std::vector<Object*>& found) const {
    const std::vector<uint8_t>* refMap = cls ? &cls->instanceRefMap : nullptr;
    size_t mapped = refMap ? std::min(refMap->size(), slots.n) : 0;
    for (size_t i = 0; i < mapped; ++i)
        if ((*refMap)[i] && slots.ptr[i].ref) found.push_back(slots.ptr[i].ref);
}

int Array::elemSize(char elemType) {
    switch (elemType) {
    case 'B': case 'Z': return 1;
    case 'C': case 'S': return 2;
    case 'I': case 'F': return 4;
    default: return 8;
    }
}

Array* Array::create(char elemType, int32_t length) {
    size_t n = length > 0 ? size_t(length) * size_t(elemSize(elemType)) : 0;
    void* mem = ::operator new(storageOffset<Array>() + n);
    Array* arr = new (mem) Array();
    arr->kind = Kind::ArrayKind;
    arr->elemType = elemType;
    arr->length = length > 0 ? length : 0;
    arr->data.ptr = static_cast<uint8_t*>(mem) + storageOffset<Array>();
    arr->data.n = n;
    std::memset(arr->data.ptr, 0, n);
    return arr;
}

void Array::trace(std::vector<Object*>& found) const {
    if (elemType != 'L') return;
    Object* const* r = reinterpret_cast<Object* const*>(data.ptr);
    for (int32_t i = 0; i < length; ++i)
        if (r[i]) found.push_back(r[i]);
}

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
