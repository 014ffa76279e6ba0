// java.lang.Object natives: construction, identity, class, text and the timed wait.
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

// toString:()Ljava/lang/String; -- internal class name, '@', address
void Object_toString(VM& vm, Value* args, Value* result) {
    Object* self = args[0].ref;
    if (!self) vm.npe();
    char text[64];
    std::snprintf(text, sizeof text, "%s@%p", self->cls->name.c_str(), static_cast<void*>(self));
    result->ref = vm.newStrUtf8(text);
}

// wait:(J)V -- a plain sleep with the interpreter lock released; there is no
// notify, so nothing ends it early, and a timeout of 0 or less returns at once
void Object_wait(VM& vm, Value* args, Value* result) {
    if (!args[0].ref) vm.npe();
    if (args[1].j > 0) vm.sleepMs(args[1].j);
}

const NativeRow kObjectNatives[] = {
    {"java/lang/Object.<init>:()V", Object_init},
    {"java/lang/Object.equals:(Ljava/lang/Object;)Z", Object_equals},
    {"java/lang/Object.getClass:()Ljava/lang/Class;", Object_getClass},
    {"java/lang/Object.toString:()Ljava/lang/String;", Object_toString},
    {"java/lang/Object.wait:(J)V", Object_wait},
};

}  // namespace

void registerObject(VM& vm) {
    addNatives(vm, kObjectNatives);
}

}  // namespace vt
