// java.lang.System natives: array copy, the clock, collection and the device properties.
#include <cstring>

#include "CoreLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

// The device properties: a Brazilian-Portuguese MIDP 2.0 phone. Any other
// key has no value.
struct Property {
    const char* key;
    const char* value;
};

const Property kProperties[] = {
    {"microedition.locale", "pt-BR"},
    {"microedition.platform", "j2me"},
    {"microedition.configuration", "CLDC-1.1"},
    {"microedition.profiles", "MIDP-2.0"},
};

// arraycopy:(Ljava/lang/Object;ILjava/lang/Object;II)V
// Checks in a fixed order: nulls, then array types, then ranges. Reference
// arrays of different element classes count as the same type. Copying within
// one array behaves as if through a temporary (memmove).
void System_arraycopy(VM& vm, Value* args, Value* result) {
    Object* srcObj = args[0].ref;
    int32_t srcPos = args[1].i;
    Object* dstObj = args[2].ref;
    int32_t dstPos = args[3].i;
    int32_t length = args[4].i;
    if (!srcObj || !dstObj) vm.npe();
    if (srcObj->kind != Kind::ArrayKind || dstObj->kind != Kind::ArrayKind) {
        vm.throwNew("java/lang/ArrayStoreException", "");
    }
    Array* src = static_cast<Array*>(srcObj);
    Array* dst = static_cast<Array*>(dstObj);
    if (src->elemType != dst->elemType) vm.throwNew("java/lang/ArrayStoreException", "");
    if (!sliceInBounds(srcPos, length, src->length) || !sliceInBounds(dstPos, length, dst->length)) {
        vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", "");
    }
    size_t width = size_t(Array::elemSize(src->elemType));
    if (length > 0) {
        std::memmove(dst->data.data() + size_t(dstPos) * width,
                     src->data.data() + size_t(srcPos) * width, size_t(length) * width);
    }
}

// currentTimeMillis:()J
void System_currentTimeMillis(VM& vm, Value* args, Value* result) {
    *result = Value::ofLong(nowMs());
}

// gc:()V -- a full collection at once.
void System_gc(VM& vm, Value* args, Value* result) {
    vm.gc();
}

// getProperty:(Ljava/lang/String;)Ljava/lang/String;
void System_getProperty(VM& vm, Value* args, Value* result) {
    *result = Value::ofRef(nullptr);
    if (!args[0].ref) return;
    std::string key = getStrUtf8(args[0].ref);
    for (const Property& p : kProperties) {
        if (key == p.key) {
            *result = Value::ofRef(vm.newStrUtf8(p.value));
            return;
        }
    }
}

const NativeRow kSystemNatives[] = {
    {"java/lang/System.arraycopy:(Ljava/lang/Object;ILjava/lang/Object;II)V", System_arraycopy},
    {"java/lang/System.currentTimeMillis:()J", System_currentTimeMillis},
    {"java/lang/System.gc:()V", System_gc},
    {"java/lang/System.getProperty:(Ljava/lang/String;)Ljava/lang/String;", System_getProperty},
};

}  // namespace

void registerSystem(VM& vm) { addNatives(vm, kSystemNatives); }

}  // namespace vt
