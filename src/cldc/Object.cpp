// java.lang.Object natives: construction, identity, class, text, wait and notify.
#include <cstdio>

#include "CoreLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

// <init>:()V
void Object_init(VM& vm, Value* args, Value* result) {}

// equals:(Ljava/lang/Object;)Z -- reference identity
void Object_equals(VM& vm, Value* args, Value* result) {
    result->i = args[0].ref == args[1].ref;
}

// getClass:()Ljava/lang/Class;
void Object_getClass(VM& vm, Value* args, Value* result) {
    if (!args[0].ref) vm.npe();
    result->ref = vm.classObjOf(args[0].ref->cls);
}

// toString:()Ljava/lang/String; -- internal class name, '@', address; a
// String is its own text (String has no native toString of its own, so calls
// on a String land here)
void Object_toString(VM& vm, Value* args, Value* result) {
    Object* self = args[0].ref;
    if (!self) vm.npe();
    if (self->kind == Kind::String) {
        result->ref = self;
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s@%p", self->cls->name.c_str(), static_cast<void*>(self));
    result->ref = vm.newStrUtf8(text);
}

// wait:(J)V -- gives the monitor up until notify/notifyAll or the timeout;
// 0 waits for a notify only, as wait() does (VM::monitorWait)
void Object_wait(VM& vm, Value* args, Value* result) {
    if (!args[0].ref) vm.npe();
    if (args[1].j < 0) vm.throwNew("java/lang/IllegalArgumentException", "timeout value is negative");
    vm.monitorWait(args[0].ref, args[1].j);
}

// wait:()V -- gives the monitor up and waits for notify/notifyAll (VM::monitorWait)
void Object_wait_1(VM& vm, Value* args, Value* result) {
    vm.monitorWait(args[0].ref);
}

// notify:()V -- wakes the thread that has waited longest in wait()
void Object_notify(VM& vm, Value* args, Value* result) {
    vm.monitorNotify(args[0].ref, false);
}

// notifyAll:()V -- wakes every thread waiting in wait() on the object
void Object_notifyAll(VM& vm, Value* args, Value* result) {
    vm.monitorNotify(args[0].ref, true);
}

const NativeRow kObjectNatives[] = {
    {"java/lang/Object.<init>:()V", Object_init},
    {"java/lang/Object.equals:(Ljava/lang/Object;)Z", Object_equals},
    {"java/lang/Object.getClass:()Ljava/lang/Class;", Object_getClass},
    {"java/lang/Object.toString:()Ljava/lang/String;", Object_toString},
    {"java/lang/Object.notify:()V", Object_notify},
    {"java/lang/Object.notifyAll:()V", Object_notifyAll},
    {"java/lang/Object.wait:()V", Object_wait_1},
    {"java/lang/Object.wait:(J)V", Object_wait},
};

}  // namespace

void registerObject(VM& vm) {
    addNatives(vm, kObjectNatives);
}

}  // namespace vt
