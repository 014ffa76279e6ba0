// Interpreter tests over compiled Java fixtures: the class and message of
// every run-time error, the stack after an exception, collections while
// frames hold the only references, the game hooks, host-side calls and the
// fatal and throw log lines.
#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <stdexcept>
#include <sstream>

#include "GameHooks.h"
#include "InterpSession.h"
#include "ScratchDir.h"
#include "boot_log.h"
#include "midp/Screen.h"

namespace vt::test {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ErrorCase {
    const char* key;
    const char* described;
};

// What each method of interp/Throws raises, as describeThrowable shows it.
const ErrorCase kErrors[] = {
    {"idivByZero:()I", "java.lang.ArithmeticException: / by zero"},
    {"iremByZero:()I", "java.lang.ArithmeticException: / by zero"},
    {"ldivByZero:()J", "java.lang.ArithmeticException: / by zero"},
    {"lremByZero:()J", "java.lang.ArithmeticException: / by zero"},
    {"negativeIndex:()I", "java.lang.ArrayIndexOutOfBoundsException: -1"},
    {"indexAtLength:()I", "java.lang.ArrayIndexOutOfBoundsException: 3"},
    {"badCast:()I", "java.lang.ClassCastException: java/lang/Object"},
    {"negativeNewarray:()I", "java.lang.NegativeArraySizeException: -1"},
    {"negativeAnewarray:()I", "java.lang.NegativeArraySizeException: -7"},
    {"negativeMultiarray:()I", "java.lang.NegativeArraySizeException"},
    {"nullField:()I", "java.lang.NullPointerException"},
    {"nullArray:()I", "java.lang.NullPointerException"},
    {"nullCall:()I", "java.lang.NullPointerException"},
    {"nativeThrows:()I", "java.lang.StringIndexOutOfBoundsException: 5"},
    {"thrownByCode:()I", "java.lang.RuntimeException: custom"},
    {"overflow:()I", "java.lang.Error: StackOverflow"},
};

TEST(InterpErrors, ClassAndMessageOfEveryRuntimeError) {
    InterpSession s(VT_INTERP_CLASSES);
    for (const ErrorCase& c : kErrors) {
        EXPECT_EQ(s.thrownBy("interp/Throws", c.key), c.described) << c.key;
        // Every frame is gone again, however deep the exception started.
        EXPECT_EQ(s.ctx.sp, 0u) << c.key;
    }
}

TEST(InterpErrors, OverflowLeavesTheStackUsable) {
    InterpSession s(VT_INTERP_CLASSES);
    for (int round = 0; round < 3; round++) {
        EXPECT_EQ(s.thrownBy("interp/Throws", "overflow:()I"), "java.lang.Error: StackOverflow");
    }
    // A deep but bounded recursion still fits afterwards.
    EXPECT_EQ(s.call("interp/Overflow", "sum:(I)I", {Value::ofInt(10000)}).i, 50005000);
}

TEST(InterpErrors, ThrowNewLogsBeforeThrowing) {
    ScratchDir dir("interp_thrownew");
    std::string log = dir / "boot.log";
    ASSERT_TRUE(bootLogOpen(log.c_str()));
    {
        InterpSession s(VT_INTERP_CLASSES);
        s.thrownBy("interp/Throws", "idivByZero:()I");
    }
    bootLogClose();
    EXPECT_NE(readFile(log).find("\n[throwNew] java/lang/ArithmeticException: / by zero (TID=1)\n"),
              std::string::npos);
}

using InterpFatalDeathTest = testing::Test;

TEST_F(InterpFatalDeathTest, FatalLogsAndExitsWithStatus2) {
    ScratchDir dir("interp_fatal");
    std::string log = dir / "boot.log";
    EXPECT_EXIT(
        {
            bootLogOpen(log.c_str());
            VM::fatal("classe não encontrada: x/Y");
        },
        testing::ExitedWithCode(2), "^\\[FATAL\\] classe não encontrada: x/Y\n$");
    EXPECT_EQ(readFile(log), "\n[FATAL] classe não encontrada: x/Y\n");
}

TEST_F(InterpFatalDeathTest, InvokeWithoutThreadContextIsFatal) {
    EXPECT_EXIT(
        {
            InterpSession s(VT_INTERP_CLASSES);
            Method* m = s.method("interp/Throws", "idivByZero:()I");
            tctx = nullptr;
            Value r{};
            s.vm.invoke(m, nullptr, &r);
        },
        testing::ExitedWithCode(2),
        "\\[FATAL\\] invoke chamado sem ThreadCtx ativo no método: interp/Throws.idivByZero\n");
}

TEST_F(InterpFatalDeathTest, InvokeVirtualOfAMissingMethodIsFatal) {
    EXPECT_EXIT(
        {
            InterpSession s(VT_INTERP_CLASSES);
            Object* obj = s.vm.newObject(s.vm.mustClass("interp/GoodToString"));
            s.vm.invokeVirtual(obj, "nope:()V", nullptr, 0, nullptr);
        },
        testing::ExitedWithCode(2), "\\[FATAL\\] invokeVirtual: interp/GoodToString.nope:\\(\\)V\n");
}

// Natives standing in for interp/HostFail's methods, throwing host exceptions.
void throwBadAlloc(VM&, Value*, Value*) { throw std::bad_alloc(); }
void throwRuntimeError(VM&, Value*, Value*) { throw std::runtime_error("disk on fire"); }
void throwInt(VM&, Value*, Value*) { throw 42; }

// A host exception inside a native never ends the program by itself:
// running out of memory is the game's OutOfMemoryError, whether the native
// was called from bytecode or from the host, and so is an array too large
// to make.
TEST(InterpHost, OutOfMemoryInsideANativeBecomesOutOfMemoryError) {
    InterpSession s(VT_INTERP_CLASSES);
    s.vm.natives["interp/HostFail.outOfMemory:()V"] = throwBadAlloc;
    EXPECT_EQ(s.call("interp/HostFail", "catchOutOfMemory:()I").i, 1);
    EXPECT_EQ(s.thrownBy("interp/HostFail", "outOfMemory:()V"), "java.lang.OutOfMemoryError");
    EXPECT_EQ(s.call("interp/HostFail", "hugeArray:()I").i, -1);
    EXPECT_EQ(s.ctx.sp, 0u);
}

TEST_F(InterpFatalDeathTest, OtherHostExceptionsInsideANativeAreFatal) {
    struct Case {
        NativeFn native;
        const char* message;
    } cases[] = {
        {throwRuntimeError, "\\[FATAL\\] exceção do host em interp/HostFail.broken\\(\\)V: disk on fire\n"},
        {throwInt, "\\[FATAL\\] exceção desconhecida do host em interp/HostFail.broken\\(\\)V\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                InterpSession s(VT_INTERP_CLASSES);
                s.vm.natives["interp/HostFail.broken:()V"] = c.native;
                s.call("interp/HostFail", "broken:()V");
            },
            testing::ExitedWithCode(2), c.message);
    }
}

TEST(InterpHost, InvokeVirtualDispatchesOnTheReceiver) {
    InterpSession s(VT_INTERP_CLASSES);
    Object* good = s.vm.newObject(s.vm.mustClass("interp/GoodToString"));
    Value text{};
    s.vm.invokeVirtual(good, "toString:()Ljava/lang/String;", nullptr, 0, &text);
    EXPECT_EQ(getStrUtf8(text.ref), "good");

    // Virtual dispatch with an argument: Square overrides Rect.name, and
    // area reads the fields the constructor stored.
    Object* square = s.vm.newObject(s.vm.mustClass("interp/Square"));
    Value side = Value::ofInt(5);
    s.vm.invokeVirtual(square, "<init>:(I)V", &side, 1, nullptr);
    Value area{};
    s.vm.invokeVirtual(square, "area:()I", nullptr, 0, &area);
    EXPECT_EQ(area.i, 25);

    try {
        s.vm.invokeVirtual(nullptr, "toString:()Ljava/lang/String;", nullptr, 0, &text);
        ADD_FAILURE() << "no exception";
    } catch (const JavaThrow& t) {
        EXPECT_EQ(describeThrowable(s.vm, t.ex), "java.lang.NullPointerException");
    }
}

// Collections while the only references to live objects sit in interpreter
// locals and operand stacks: a wrong stack pointer or an unscanned frame
// frees them and the sums come out wrong (or the run crashes).
TEST(InterpHeap, FramesKeepTheirObjectsAcrossCollections) {
    InterpSession s(VT_INTERP_CLASSES);
    for (int call = 0; call < 8; call++) {
        // One run allocates about 1.4 MB. A collection raises the threshold
        // again, so set it before each run to fall somewhere inside it.
        const uint64_t low = s.vm.allocatedBytes + 60000 + uint64_t(call) * 150000;
        s.vm.gcThreshold = low;
        EXPECT_EQ(s.call("interp/Churn", "run:(I)I", {Value::ofInt(40)}).i, 1644860);  // as `java` computes it
        EXPECT_NE(s.vm.gcThreshold, low) << "no collection ran";
    }
}

// Game subclasses of Vector, Hashtable, Random, ByteArrayOutputStream and
// Thread with fields of their own: the fields sit beside the native state,
// and objects reachable only through them survive collections.
TEST(InterpHeap, FieldsOfNativeSubclassesAcrossCollections) {
    InterpSession s(VT_INTERP_CLASSES);
    for (int call = 0; call < 3; call++) {
        const uint64_t low = s.vm.allocatedBytes + 50000 + uint64_t(call) * 120000;
        s.vm.gcThreshold = low;
        EXPECT_EQ(s.call("interp/NativeSubclass", "run:(I)I", {Value::ofInt(60)}).i, 0);
        EXPECT_NE(s.vm.gcThreshold, low) << "no collection ran";
    }
    Object* bag = s.vm.newObject(s.vm.mustClass("interp/Bag"));
    EXPECT_EQ(bag->kind, Kind::Vector);
    EXPECT_EQ(bag->slotCount, 3u);
}

// StringBuffer, Vector, Hashtable and ByteArrayOutputStream grown by 1000
// elements are charged what they hold by the time they are returned, not
// just their size when made.
TEST(InterpHeap, GrowingObjectsAreChargedTheirRealSize) {
    InterpSession s(VT_INTERP_CLASSES);
    for (int kind = 0; kind < 5; kind++) {
        Value keys = s.call("interp/Growth", "keys:(I)[Ljava/lang/Object;", {Value::ofInt(1000)});
        s.vm.roots.push_back(keys.ref);
        uint64_t before = s.vm.allocatedBytes;
        uint64_t collections = s.vm.gcCount;
        Value grown = kind < 4 ? s.call("interp/Growth", "grow:(I[Ljava/lang/Object;)Ljava/lang/Object;",
                                        {Value::ofInt(kind), keys})
                               : s.call("interp/Growth", "growThroughData:(I)Ljava/lang/Object;",
                                        {Value::ofInt(1000)});
        ASSERT_NE(grown.ref, nullptr);
        ASSERT_EQ(s.vm.gcCount, collections);
        uint64_t dataStream = kind < 4 ? 0 : 48;
        EXPECT_EQ(s.vm.allocatedBytes - before, grown.ref->heapBytes() + dataStream) << kind;
        EXPECT_GE(grown.ref->heapBytes(), 1000u) << kind;
        s.vm.roots.pop_back();
    }
}

TEST(InterpMonitors, ReentryCountsAndFreeExit) {
    InterpSession s(VT_INTERP_CLASSES);
    Object* obj = s.vm.newInstance(s.vm.objectClass);
    s.vm.monitorEnter(obj);
    s.vm.monitorEnter(obj);
    EXPECT_EQ(obj->monitorOwner, 1u);
    EXPECT_EQ(obj->monitorCount, 2u);
    s.vm.monitorExit(obj);
    EXPECT_EQ(obj->monitorOwner, 1u);
    s.vm.monitorExit(obj);
    EXPECT_EQ(obj->monitorOwner, 0u);
    s.vm.monitorExit(obj);  // a free monitor stays free
    EXPECT_EQ(obj->monitorCount, 0u);
    EXPECT_THROW(s.vm.monitorEnter(nullptr), JavaThrow);
}

// The screen Graphics with a clip narrowed as a previous paint may leave it.
GraphicsObj* narrowedScreenGraphics(VM& vm) {
    if (!g_screenGraphics) g_screenGraphics = vm.alloc<GraphicsObj>(nullptr, Kind::Graphics);
    g_screenGraphics->cx = 3;
    g_screenGraphics->cy = 4;
    g_screenGraphics->cw = 5;
    g_screenGraphics->ch = 6;
    return g_screenGraphics;
}

bool clipIsWholeScreen(const GraphicsObj* g) {
    return g->cx == 0 && g->cy == 0 && g->cw == g_screenWidth && g->ch == g_screenHeight;
}

TEST(InterpHooks, ClipResetOnEntryToBsF) {
    InterpSession s(VT_INTERP_HOOK_CLASSES);
    GraphicsObj* screen = narrowedScreenGraphics(s.vm);
    s.call("bs", "other:()V");  // not f: no reset
    EXPECT_FALSE(clipIsWholeScreen(screen));
    s.call("bs", "f:()V");  // from the host
    EXPECT_TRUE(clipIsWholeScreen(screen));

    narrowedScreenGraphics(s.vm);
    Value none{};
    s.call("HookMain", "main:([Ljava/lang/String;)V", {none});  // calls bs.f from bytecode
    EXPECT_TRUE(clipIsWholeScreen(screen));
    g_screenGraphics = nullptr;
}

TEST(InterpHooks, PinnedStaticsStoreTheirFixedValues) {
    InterpSession s(VT_INTERP_HOOK_CLASSES);
    Value none{};
    s.call("HookMain", "main:([Ljava/lang/String;)V", {none});  // writes 5 and -6
    ClassInfo* bs = s.vm.mustClass("bs");
    EXPECT_EQ(bs->statics[size_t(s.vm.findField(bs, "c:B")->slot)].i, 115);
    EXPECT_EQ(bs->statics[size_t(s.vm.findField(bs, "d:B")->slot)].i, 49);
}

}  // namespace
}  // namespace vt::test
