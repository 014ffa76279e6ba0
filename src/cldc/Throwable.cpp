// java.lang.Throwable natives; its two constructors also serve Exception,
// IOException and RuntimeException.
#include <cstdio>

#include "CoreLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

// <init>:()V -- the message slot of a new object is already null
void Throwable_init(VM& vm, Value* args, Value* result) {}

// <init>:(Ljava/lang/String;)V -- the message goes to the first slot of a
// plain instance that has one
void Throwable_init_1(VM& vm, Value* args, Value* result) {
    Object* obj = args[0].ref;
    if (obj && obj->kind == Kind::Plain && obj->slotCount > 0) obj->slotData[0].ref = args[1].ref;
}

// toString:()Ljava/lang/String; -- the internal class name alone
void Throwable_toString(VM& vm, Value* args, Value* result) {
    if (!args[0].ref) vm.npe();
    result->ref = vm.newStrUtf8(args[0].ref->cls->name);
}

// printStackTrace:()V -- one line naming the class; no stack is kept
void Throwable_printStackTrace(VM& vm, Value* args, Value* result) {
    if (args[0].ref) std::fprintf(stderr, "[Exception] %s\n", args[0].ref->cls->name.c_str());
}

const NativeRow kThrowableNatives[] = {
    {"java/lang/Throwable.<init>:()V", Throwable_init},
    {"java/lang/Throwable.<init>:(Ljava/lang/String;)V", Throwable_init_1},
    {"java/lang/Throwable.printStackTrace:()V", Throwable_printStackTrace},
    {"java/lang/Throwable.toString:()Ljava/lang/String;", Throwable_toString},
    {"java/lang/Exception.<init>:()V", Throwable_init},
    {"java/lang/Exception.<init>:(Ljava/lang/String;)V", Throwable_init_1},
    {"java/io/IOException.<init>:()V", Throwable_init},
    {"java/io/IOException.<init>:(Ljava/lang/String;)V", Throwable_init_1},
    {"java/lang/RuntimeException.<init>:()V", Throwable_init},
    {"java/lang/RuntimeException.<init>:(Ljava/lang/String;)V", Throwable_init_1},
};

}  // namespace

void registerThrowable(VM& vm) {
    addNatives(vm, kThrowableNatives);
}

}  // namespace vt
