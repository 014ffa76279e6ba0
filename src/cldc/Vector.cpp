// java.util.Vector natives: a growable list of references, nulls allowed.
#include <algorithm>

#include "CoreLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

Vec* self(VM& vm, Value* args) { return hostObject<Vec>(vm, args[0], Kind::Vector); }

// Checks 0 <= i < size, else ArrayIndexOutOfBoundsException with message i.
size_t checkedIndex(VM& vm, const Vec* vec, int32_t i) {
    if (i < 0 || size_t(i) >= vec->items.size()) throwIndex(vm, i);
    return size_t(i);
}

// <init>:()V
void Vector_init(VM& vm, Value* args, Value* result) {
    Vec* vec = self(vm, args);
    SizeCharge charge(vm, vec);
    vec->items.clear();
}

// <init>:(I)V -- the capacity is only a hint; the reservation is bounded so
// that a huge hint cannot exhaust host memory before any element exists.
void Vector_init_1(VM& vm, Value* args, Value* result) {
    Vec* vec = self(vm, args);
    int32_t capacity = args[1].i;
    if (capacity < 0) vm.throwNew("java/lang/IllegalArgumentException", "");
    SizeCharge charge(vm, vec);
    vec->items.clear();
    vec->items.reserve(size_t(std::min(capacity, 4096)));
}

// addElement:(Ljava/lang/Object;)V
void Vector_addElement(VM& vm, Value* args, Value* result) {
    Vec* vec = self(vm, args);
    SizeCharge charge(vm, vec);
    vec->items.push_back(args[1].ref);
}

// elementAt:(I)Ljava/lang/Object;
void Vector_elementAt(VM& vm, Value* args, Value* result) {
    Vec* vec = self(vm, args);
    *result = Value::ofRef(vec->items[checkedIndex(vm, vec, args[1].i)]);
}

// elements:()Ljava/util/Enumeration; -- a live view from position 0.
void Vector_elements(VM& vm, Value* args, Value* result) {
    Vec* vec = self(vm, args);
    Enum* e = static_cast<Enum*>(vm.newObject(vm.mustClass("java/util/VectorEnumeration")));
    e->vec = vec;
    e->index = 0;
    *result = Value::ofRef(e);
}

// removeAllElements:()V
void Vector_removeAllElements(VM& vm, Value* args, Value* result) {
    self(vm, args)->items.clear();
}

// removeElementAt:(I)V
void Vector_removeElementAt(VM& vm, Value* args, Value* result) {
    Vec* vec = self(vm, args);
    size_t i = checkedIndex(vm, vec, args[1].i);
    vec->items.erase(vec->items.begin() + ptrdiff_t(i));
}

// setSize:(I)V -- grows with nulls or truncates. A size no game could
// fill (over kMaxGrownSize nulls) is refused as the Java platform refuses an
// allocation it cannot make, before host memory is committed to it.
constexpr int32_t kMaxGrownSize = 1 << 24;

void Vector_setSize(VM& vm, Value* args, Value* result) {
    Vec* vec = self(vm, args);
    int32_t n = args[1].i;
    if (n < 0) vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", "");
    if (n > kMaxGrownSize && size_t(n) > vec->items.size()) vm.throwNew("java/lang/OutOfMemoryError", "");
    SizeCharge charge(vm, vec);
    vec->items.resize(size_t(n), nullptr);
}

// size:()I
void Vector_size(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(int32_t(self(vm, args)->items.size()));
}

// trimToSize:()V
void Vector_trimToSize(VM& vm, Value* args, Value* result) {
    Vec* vec = self(vm, args);
    SizeCharge charge(vm, vec);
    vec->items.shrink_to_fit();
}

// indexOf:(Ljava/lang/Object;)I -- by identity or equal String contents.
void Vector_indexOf(VM& vm, Value* args, Value* result) {
    Vec* vec = self(vm, args);
    Object* wanted = args[1].ref;
    for (size_t i = 0; i < vec->items.size(); ++i) {
        if (keyMatches(vec->items[i], wanted)) {
            *result = Value::ofInt(int32_t(i));
            return;
        }
    }
    *result = Value::ofInt(-1);
}

// insertElementAt:(Ljava/lang/Object;I)V -- 0 <= i <= size; i == size appends.
void Vector_insertElementAt(VM& vm, Value* args, Value* result) {
    Vec* vec = self(vm, args);
    int32_t i = args[2].i;
    if (i < 0 || size_t(i) > vec->items.size()) throwIndex(vm, i);
    SizeCharge charge(vm, vec);
    vec->items.insert(vec->items.begin() + ptrdiff_t(i), args[1].ref);
}

const NativeRow kVectorNatives[] = {
    {"java/util/Vector.<init>:()V", Vector_init},
    {"java/util/Vector.<init>:(I)V", Vector_init_1},
    {"java/util/Vector.addElement:(Ljava/lang/Object;)V", Vector_addElement},
    {"java/util/Vector.elementAt:(I)Ljava/lang/Object;", Vector_elementAt},
    {"java/util/Vector.elements:()Ljava/util/Enumeration;", Vector_elements},
    {"java/util/Vector.removeAllElements:()V", Vector_removeAllElements},
    {"java/util/Vector.removeElementAt:(I)V", Vector_removeElementAt},
    {"java/util/Vector.setSize:(I)V", Vector_setSize},
    {"java/util/Vector.size:()I", Vector_size},
    {"java/util/Vector.trimToSize:()V", Vector_trimToSize},
    {"java/util/Vector.indexOf:(Ljava/lang/Object;)I", Vector_indexOf},
    {"java/util/Vector.insertElementAt:(Ljava/lang/Object;I)V", Vector_insertElementAt},
};

}  // namespace

void registerVector(VM& vm) { addNatives(vm, kVectorNatives); }

}  // namespace vt
