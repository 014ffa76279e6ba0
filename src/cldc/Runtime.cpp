// java.lang.Runtime natives: the one Runtime object and garbage collection.
#include "CoreLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

// getRuntime:()Ljava/lang/Runtime;
// The one Runtime object is made on first use and pinned in the root list,
// which is also where later calls find it again (the list is short).
void Runtime_getRuntime(VM& vm, Value* args, Value* result) {
    ClassInfo* runtimeClass = vm.mustClass("java/lang/Runtime");
    for (Object* root : vm.roots) {
        if (root && root->cls == runtimeClass) {
            *result = Value::ofRef(root);
            return;
        }
    }
    Object* runtime = vm.newObject(runtimeClass);
    vm.roots.push_back(runtime);
    *result = Value::ofRef(runtime);
}

// gc:()V -- a full collection at once.
void Runtime_gc(VM& vm, Value* args, Value* result) {
    vm.gc();
}

const NativeRow kRuntimeNatives[] = {
    {"java/lang/Runtime.getRuntime:()Ljava/lang/Runtime;", Runtime_getRuntime},
    {"java/lang/Runtime.gc:()V", Runtime_gc},
};

}  // namespace

void registerRuntime(VM& vm) { addNatives(vm, kRuntimeNatives); }

}  // namespace vt
