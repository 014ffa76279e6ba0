// java.lang.Math natives: the int forms of abs, min and max.
#include "CoreLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

// abs:(I)I -- the most negative int is its own absolute value (wraps as in Java).
void Math_abs(VM& vm, Value* args, Value* result) {
    int32_t v = args[0].i;
    *result = Value::ofInt(v < 0 ? int32_t(0u - uint32_t(v)) : v);
}

// min:(II)I
void Math_min(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(args[0].i < args[1].i ? args[0].i : args[1].i);
}

// max:(II)I
void Math_max(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(args[0].i > args[1].i ? args[0].i : args[1].i);
}

const NativeRow kMathNatives[] = {
    {"java/lang/Math.abs:(I)I", Math_abs},
    {"java/lang/Math.min:(II)I", Math_min},
    {"java/lang/Math.max:(II)I", Math_max},
};

}  // namespace

void registerMath(VM& vm) { addNatives(vm, kMathNatives); }

}  // namespace vt
