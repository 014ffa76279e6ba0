// Mark-and-sweep collector over the heap registry.
//
// Precise for fields, statics, arrays and host objects; conservative for
// interpreter stacks, whose slots keep an object alive when their 64-bit
// content equals the address of a registered object.
#include "VM.h"

namespace vt {

void VM::gc() {
    std::vector<Object*> work;
    auto mark = [&](Object* o) {
        if (o && !o->marked) {
            o->marked = true;
            work.push_back(o);
        }
    };

    for (Object* o : roots) mark(o);
    for (auto& [text, s] : g_interned) mark(s);
    for (auto& [name, cls] : classes) {
        size_t n = std::min(cls->statics.size(), cls->staticRefMap.size());
        for (size_t i = 0; i < n; ++i)
            if (cls->staticRefMap[i]) mark(cls->statics[i].ref);
        mark(cls->classObj);
    }
    for (ThreadCtx* t : threads) {
        for (uint64_t i = 0; i < t->sp && i < t->stack.size(); ++i) {
            uint64_t bits = uint64_t(t->stack[i].j);
            if (bits != 0 && liveSet.contains(bits)) mark(t->stack[i].ref);
        }
    }

    std::vector<Object*> found;
    while (!work.empty()) {
        Object* o = work.back();
        work.pop_back();
        found.clear();
        o->trace(found);
        for (Object* r : found) mark(r);
    }

    std::vector<Object*> survivors;
    survivors.reserve(objects.size());
    uint64_t live = 0;
    for (Object* o : objects) {
        if (o->marked) {
            o->marked = false;
            survivors.push_back(o);
            live += o->bytes();
        } else {
            liveSet.erase(o);
            delete o;
        }
    }
    objects = std::move(survivors);
    allocatedBytes = live;
    gcThreshold = std::max<uint64_t>(live * 2, 0x6000000);
}

}  // namespace vt
