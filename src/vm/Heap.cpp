// Heap registry and allocation: registration, new objects and arrays, Class objects.
#include <chrono>
#include <new>

#include "VM.h"

namespace vt {

VM::~VM() {
    // The interned strings are this VM's objects: forget them with it.
    g_interned.clear();
    finishSweep();
    for (Object* o : objects) destroyObject(pool, o);
    for (auto& [name, cls] : classes) delete cls;
}

// A lazy sweep goes on in batches: every 1024th allocation sweeps about 8192
// objects, eight per allocation, enough to finish well before the next
// collection (which would finish it in its pause). Allocations of a size
// whose pages are not swept yet sweep those pages first (ObjectPool). A batch takes well under
// a millisecond; batches this large keep the sweep's work (and its live-set
// erasures) from interleaving finely with the game's, which measured about
// a fifth slower overall with batches of 512.
constexpr size_t kSweepBatch = 8192;

void VM::track(Object* obj) {
    if (sweeping && --sweepCountdown == 0) {
        sweepCountdown = kAllocationsPerSweep;
        auto start = std::chrono::steady_clock::now();
        sweepSome(kSweepBatch);
        auto us = uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - start).count());
        gcLongestSweepUs = std::max(gcLongestSweepUs, us);
    }
    // Pooled objects are registered by their storage; the others are listed.
    if (obj->poolClass == 0) {
        objects.outside.push_back(obj);
        liveSet.outside.insert(obj);
    }
    allocatedBytes += obj->heapBytes();
}

Instance* VM::newInstance(ClassInfo* cls) {
    return alloc<Instance>(cls, Kind::Plain);
}

Object* VM::newObject(ClassInfo* cls) {
    if (cls->initState != 2) initClass(cls);
    switch (cls->kind) {
    case Kind::String: return alloc<Str>(cls, Kind::String);
    case Kind::StringBuffer: return alloc<SB>(cls, Kind::StringBuffer);
    case Kind::Vector: return alloc<Vec>(cls, Kind::Vector);
    case Kind::Enumeration: return alloc<Enum>(cls, Kind::Enumeration);
    case Kind::Random: return alloc<Rand>(cls, Kind::Random);
    case Kind::ByteArrayInput: return alloc<Bais>(cls, Kind::ByteArrayInput);
    case Kind::DataInput: return alloc<Dis>(cls, Kind::DataInput);
    case Kind::ByteArrayOutput: return alloc<Baos>(cls, Kind::ByteArrayOutput);
    case Kind::DataOutput: return alloc<Dos>(cls, Kind::DataOutput);
    case Kind::Thread: return alloc<ThreadObj>(cls, Kind::Thread);
    case Kind::Hashtable: return alloc<HashtableObj>(cls, Kind::Hashtable);
    case Kind::StaticOnly: return alloc<Object>(cls, Kind::StaticOnly);
    default:
        // Plain, and the kinds only natives make (arrays, images, Class ...).
        return newInstance(cls);
    }
}

Array* VM::newArray(char elemType, int32_t length) {
    if (length < 0) throwNew("java/lang/NegativeArraySizeException", std::to_string(length));
    // A phone game never asks for this much; the host does not try (the
    // memory would be promised, then filled, long after it ran out).
    constexpr uint64_t kMaxArrayBytes = uint64_t(256) << 20;
    if (uint64_t(length) * uint64_t(Array::elemSize(elemType)) > kMaxArrayBytes)
        throwNew("java/lang/OutOfMemoryError", "");
    Array* arr = nullptr;
    try {
        arr = Array::create(pool, elemType, length);
    } catch (const std::bad_alloc&) {
        throwNew("java/lang/OutOfMemoryError", "");
    }
    arr->cls = arrayClass;
    track(arr);
    return arr;
}

Array* VM::newRefArray(int32_t length) { return newArray('L', length); }

ClassObj* VM::classObjOf(ClassInfo* cls) {
    if (cls->classObj) return cls->classObj;
    auto it = classes.find("java/lang/Class");
    ClassObj* c = alloc<ClassObj>(it == classes.end() ? nullptr : it->second, Kind::Class);
    c->info = cls;
    cls->classObj = c;
    return c;
}

}  // namespace vt
