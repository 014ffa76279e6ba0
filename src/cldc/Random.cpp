// java.util.Random natives: Java's 48-bit generator seeded from the clock.
#include "CoreLibrary.h"
#include "JavaRandom.h"
#include "NativeSupport.h"

namespace vt {

namespace {

Rand* self(VM& vm, Value* args) { return hostObject<Rand>(vm, args[0], Kind::Random); }

// <init>:()V -- the only constructor: seeded from the wall clock in ms.
void Random_init(VM& vm, Value* args, Value* result) {
    self(vm, args)->seed = JavaRandom::scramble(nowMs());
}

// nextInt:()I
void Random_nextInt(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(JavaRandom::nextInt(self(vm, args)->seed));
}

// nextInt:(I)I
void Random_nextInt_1(VM& vm, Value* args, Value* result) {
    Rand* rand = self(vm, args);
    int32_t n = args[1].i;
    if (n <= 0) vm.throwNew("java/lang/IllegalArgumentException", "n must be positive");
    *result = Value::ofInt(JavaRandom::nextInt(rand->seed, n));
}

const NativeRow kRandomNatives[] = {
    {"java/util/Random.<init>:()V", Random_init},
    {"java/util/Random.nextInt:()I", Random_nextInt},
    {"java/util/Random.nextInt:(I)I", Random_nextInt_1},
};

}  // namespace

void registerRandom(VM& vm) { addNatives(vm, kRandomNatives); }

}  // namespace vt
