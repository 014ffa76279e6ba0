// Class initialisation across threads: a thread that needs a class another
// thread is initialising waits until that thread is done, as Java does.
//
// <clinit> can give the interpreter lock up (sleep, monitor, wait), so a
// second thread can find a class in state 1. Running the initialiser a
// second time there would reset statics the first run already set; instead
// the thread waits with the lock released, polling every millisecond. The
// wait ends early where it could never end by itself: when the initialising
// thread has ended or left its <clinit> by an exception (the waiter then
// initialises the class itself), and when the initialising thread is itself
// waiting, directly or through others, for a class this thread is
// initialising (the waiter then goes on with the class partly initialised,
// as a thread does for its own recursive request).
#include "VM.h"

namespace vt {

namespace {

ThreadCtx* threadById(VM& vm, uint32_t id) {
    for (ThreadCtx* t : vm.threads)
        if (t->id == id) return t;
    return nullptr;
}

bool isInitializing(const ThreadCtx* t, const ClassInfo* cls) {
    for (const ClassInfo* c : t->initializing)
        if (c == cls) return true;
    return false;
}

// True when `owner` waits, through a chain of class initialisations, for one
// that `self` is running.
bool waitsFor(VM& vm, ThreadCtx* owner, const ThreadCtx* self) {
    ThreadCtx* t = owner;
    for (size_t hops = 0; t && hops <= vm.threads.size(); ++hops) {
        const ClassInfo* c = t->awaitingInit;
        if (!c || c->initState != 1) return false;
        t = threadById(vm, c->initThread);
        if (t == self) return true;
    }
    return false;
}

}  // namespace

bool VM::awaitClassInit(ClassInfo* cls) {
    ThreadCtx* self = tctx;
    if (!self) return false;
    while (cls->initState == 1) {
        ThreadCtx* owner = threadById(*this, cls->initThread);
        if (!owner || owner == self || !isInitializing(owner, cls)) return false;
        if (waitsFor(*this, owner, self)) return true;
        self->awaitingInit = cls;
        sleepMs(1);
        self->awaitingInit = nullptr;
    }
    return true;
}

}  // namespace vt
