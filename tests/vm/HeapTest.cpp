// Heap: allocation and registration, array sizes, strings and interning, Class objects, collection.
#include <gtest/gtest.h>

#include "VM.h"
#include "VmTestSupport.h"

namespace vt {
namespace {

class HeapTest : public ::testing::Test {
protected:
    // Tests look up classes such as java/lang/Throwable and java/lang/Thread through vm.classes,
    // so each test's fresh VM needs the core builtin classes registered first.
    void SetUp() override { test::addCoreBuiltins(vm); }
    VM vm;
};

TEST_F(HeapTest, ArraySizes) {
    struct Case {
        char type;
        int32_t length;
        size_t dataBytes;
    } cases[] = {{'I', 0, 0}, {'J', 3, 24}, {'C', 3, 6}, {'B', 5, 5}, {'Z', 2, 2},
                 {'S', 4, 8}, {'F', 1, 4}, {'D', 2, 16}, {'L', 3, 24}};
    for (const Case& c : cases) {
        uint64_t before = vm.allocatedBytes;
        Array* a = vm.newArray(c.type, c.length);
        EXPECT_EQ(a->length, c.length);
        EXPECT_EQ(a->elemType, c.type);
        EXPECT_EQ(a->data.size(), c.dataBytes) << c.type;
        EXPECT_EQ(a->cls, vm.arrayClass);
        EXPECT_EQ(a->kind, Kind::ArrayKind);
        // Each array is charged a fixed 48 bytes plus its data, so 'C' with length 3 adds 48 + 6 =
        // 54 to allocatedBytes.
        EXPECT_EQ(vm.allocatedBytes - before, 48 + c.dataBytes);
        // The data must start on an 8-byte boundary so that 8-byte elements can be read in place.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a->data.data()) % 8, 0u);
        for (uint8_t b : a->data) EXPECT_EQ(b, 0);
    }
}

TEST_F(HeapTest, NegativeArraySizeThrowsWithTheLength) {
    // Counts the array objects registered in vm.objects, so the test can show that a failed
    // newArray registered none.
    auto arrays = [&] {
        size_t n = 0;
        for (Object* o : vm.objects) n += o->kind == Kind::ArrayKind;
        return n;
    };
    size_t before = arrays();
    try {
        vm.newArray('B', -1);
        FAIL() << "no exception";
    } catch (const JavaThrow& t) {
        EXPECT_EQ(t.ex->cls->name, "java/lang/NegativeArraySizeException");
        auto* inst = static_cast<Instance*>(t.ex);
        // The exception carries a single slot, its message, which holds the rejected length as
        // text.
        ASSERT_EQ(inst->slots().size(), 1u);
        EXPECT_EQ(getStrUtf8(inst->slotData[0].ref), "-1");
    }
    // Only the exception and its message were allocated, no array.
    EXPECT_EQ(arrays(), before);
}

TEST_F(HeapTest, RegistrationAndStrings) {
    Str* a = vm.internStr(u"olá");
    Str* b = vm.internStr(u"olá");
    // Interning equal text returns the same Str. newStr always makes a fresh one, which is never
    // the interned object.
    EXPECT_EQ(a, b);
    Str* c = vm.newStr(u"olá");
    Str* d = vm.newStr(u"olá");
    EXPECT_NE(c, d);
    EXPECT_NE(a, c);
    EXPECT_EQ(c->cls, vm.stringClass);
    EXPECT_EQ(vm.newStrUtf8("ol\xC3\xA1")->chars, u"olá");
    for (Object* o : {static_cast<Object*>(a), static_cast<Object*>(c), static_cast<Object*>(d)})
        EXPECT_TRUE(vm.liveSet.contains(o));
    // There are four objects: the interned string (a and b are the same), c, d, and the string
    // from newStrUtf8.
    EXPECT_EQ(vm.objects.size(), 4u);

    Instance* plain = vm.newInstance(vm.classes["java/lang/Throwable"]);
    // getStr gives an empty string both for null and for an object that is not a string. asStr
    // gives null for a non-string.
    EXPECT_EQ(getStr(nullptr), u"");
    EXPECT_EQ(getStr(plain), u"");
    EXPECT_EQ(getStrUtf8(c), "olá");
    EXPECT_EQ(asStr(plain), nullptr);
    EXPECT_EQ(asStr(c), c);
}

TEST_F(HeapTest, NewObjectFollowsTheKind) {
    // newObject picks the C++ object type from the class's kind, so the dynamic_cast checks
    // succeed.
    EXPECT_EQ(vm.newObject(vm.classes["java/util/Hashtable"])->kind, Kind::Hashtable);
    EXPECT_NE(dynamic_cast<HashtableObj*>(vm.newObject(vm.classes["java/util/Hashtable"])), nullptr);
    EXPECT_NE(dynamic_cast<ThreadObj*>(vm.newObject(vm.classes["java/lang/Thread"])), nullptr);
    EXPECT_NE(dynamic_cast<Str*>(vm.newObject(vm.classes["java/lang/String"])), nullptr);
    // Kinds only natives make give plain instances.
    Object* cls = vm.newObject(vm.classes["java/lang/Class"]);
    EXPECT_EQ(cls->kind, Kind::Plain);
    Object* canvas = vm.newObject(vm.classes["javax/microedition/lcdui/Canvas"]);
    ASSERT_EQ(canvas->kind, Kind::Plain);
    EXPECT_EQ(static_cast<Instance*>(canvas)->slots().size(), 2u);
}

TEST_F(HeapTest, OneClassObjectPerClass) {
    ClassInfo* t = vm.classes["java/lang/Thread"];
    ClassObj* a = vm.classObjOf(t);
    // classObjOf caches: a second call for the same class returns the same object, and different
    // classes get different objects.
    EXPECT_EQ(vm.classObjOf(t), a);
    EXPECT_EQ(a->info, t);
    EXPECT_EQ(a->cls, vm.classes["java/lang/Class"]);
    EXPECT_NE(vm.classObjOf(vm.objectClass), a);
}

TEST_F(HeapTest, CollectorKeepsWhatIsReachable) {
    ThreadCtx ctx(1);
    // Registering the context makes gc scan its operand stack. It is removed again at the end,
    // before ctx is destroyed.
    vm.threads.push_back(&ctx);
    ClassInfo* holder = vm.classes["java/lang/Thread"];
    holder->statics = {Value{}, Value{}};
    // This map marks static slot 0 as a reference and slot 1 as not, so the string stored in slot
    // 1 is not traced.
    holder->staticRefMap = {1, 0};

    Vec* fromStack = vm.alloc<Vec>(nullptr, Kind::Vector);
    Str* stale = vm.newStr(u"stale");
    Str* viaVec = vm.newStr(u"in vector");
    fromStack->items.push_back(viaVec);
    Str* fromStatic = vm.newStr(u"static");
    Str* fromIntStatic = vm.newStr(u"int static");
    Str* interned = vm.internStr(u"interned");
    Instance* cycleA = vm.newInstance(vm.classes["java/lang/Throwable"]);
    Instance* cycleB = vm.newInstance(vm.classes["java/lang/Throwable"]);
    cycleA->slotData[0] = Value::ofRef(cycleB);
    cycleB->slotData[0] = Value::ofRef(cycleA);
    Instance* pinned = vm.newInstance(vm.classes["java/lang/Throwable"]);
    // Objects in vm.roots survive with no other reference.
    vm.roots.push_back(pinned);

    ctx.stack[0] = Value::ofRef(fromStack);
    ctx.stack[1] = Value::ofRef(stale);
    // With sp at 1, only stack[0] is scanned.
    ctx.sp = 1;  // slot 1 is above sp: stale
    holder->statics[0] = Value::ofRef(fromStatic);
    holder->statics[1] = Value::ofRef(fromIntStatic);

    vm.gc();
    for (Object* o : {static_cast<Object*>(fromStack), static_cast<Object*>(viaVec),
                      static_cast<Object*>(fromStatic), static_cast<Object*>(interned),
                      static_cast<Object*>(pinned)}) {
        EXPECT_TRUE(vm.liveSet.contains(o));
        // Mark bits are cleared again after the sweep.
        EXPECT_FALSE(o->marked);
    }
    for (Object* o : {static_cast<Object*>(stale), static_cast<Object*>(fromIntStatic),
                      static_cast<Object*>(cycleA), static_cast<Object*>(cycleB)})
        EXPECT_FALSE(vm.liveSet.contains(o));
    EXPECT_EQ(vm.objects.size(), vm.liveSet.size());
    uint64_t live = 0;
    for (Object* o : vm.objects) live += o->heapBytes();
    // After a collection, allocatedBytes equals the total size of the survivors.
    EXPECT_EQ(vm.allocatedBytes, live);
    // With little live data, the threshold stays at its floor.
    EXPECT_EQ(vm.gcThreshold, 0x6000000u);
    vm.threads.clear();
}

TEST_F(HeapTest, ThresholdIsTwiceTheLiveSizeAboveTheFloor) {
    // An 80,000,000-byte live array makes twice the live size exceed the floor, so the threshold
    // becomes 2 × big->bytes().
    Array* big = vm.newArray('B', 80 * 1000 * 1000);
    vm.roots.push_back(big);
    vm.gc();
    EXPECT_EQ(vm.gcThreshold, 2 * big->bytes());
}

}  // namespace
}  // namespace vt
