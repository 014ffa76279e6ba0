// Interpreter tests over hand-assembled classes: bytecode a Java compiler
// does not emit, or emits only where the case cannot be pinned down
// (handler range ends, switch edge encodings, goto_w, wide forms and ret,
// array clone, class constants, unsupported opcodes).
#include <gtest/gtest.h>

#include <filesystem>

#include "ClassBuilder.h"
#include "InterpSession.h"
#include "Opcodes.h"
#include "ScratchDir.h"

namespace vt::test {
namespace {

constexpr uint16_t kPublicStatic = 0x0009;

// A fresh class directory per test, inside one scratch directory that goes
// when the test program ends.
std::string classDir(const std::string& name) {
    static ScratchDir root("interp_bytecode");
    std::string dir = root / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// static int s(int a, int b) { return 1 / a + 1 / b; } with the handler
// range [2, 5): the first idiv (pc 2, the range's start) is covered, the
// second (pc 5, the range's end) is not.
TEST(InterpBytecode, HandlerRangesAreHalfOpen) {
    std::string dir = classDir("ranges");
    ClassBuilder b("hand/Ranges");
    uint16_t npe = b.classRef("java/lang/NullPointerException");
    b.method("s", "(II)I", kPublicStatic, 3, 2,
             code(std::vector<uint8_t>{OP_ICONST_1, OP_ILOAD_0, OP_IDIV,  // 0..2
                                       OP_ICONST_1, OP_ILOAD_1, OP_IDIV,  // 3..5
                                       OP_IADD, OP_IRETURN,               // 6..7
                                       OP_POP, OP_BIPUSH, 77, OP_IRETURN}),  // handler at 8
             {{2, 5, 8, 0}, {5, 6, 8, npe}});
    b.writeTo(dir);
    InterpSession s(dir);
    auto call = [&](int a, int b2, std::string* thrown) {
        return s.call("hand/Ranges", "s:(II)I", {Value::ofInt(a), Value::ofInt(b2)}, thrown).i;
    };
    std::string thrown;
    EXPECT_EQ(call(1, 1, &thrown), 2);
    EXPECT_EQ(call(0, 1, &thrown), 77);  // at startPc: caught
    EXPECT_EQ(thrown, "");
    call(1, 0, &thrown);                  // at endPc, and the type of the next entry does not match
    EXPECT_EQ(thrown, "java.lang.ArithmeticException: / by zero");
}

// static int s(int a, int b) { return t(a) + t(b); } with t(x) = 10 / x
// running in the same activation. The range [0, 4) ends with the first call,
// [8, 9) starts right after the second: an exception raised inside a callee
// is looked up at its call instruction, so only the first call is covered,
// twice over (the first execution resolves the call, the second runs its
// quick form).
TEST(InterpBytecode, CalleeExceptionsUseTheCallsRange) {
    std::string dir = classDir("callranges");
    ClassBuilder b("hand/CallRanges");
    uint16_t t = b.methodRef("hand/CallRanges", "t", "(I)I");
    b.method("t", "(I)I", kPublicStatic, 2, 1,
             code(std::vector<uint8_t>{OP_BIPUSH, 10, OP_ILOAD_0, OP_IDIV, OP_IRETURN}));
    b.method("s", "(II)I", kPublicStatic, 2, 2,
             code(std::vector<uint8_t>{OP_ILOAD_0, OP_INVOKESTATIC}, be16(t),  // 0..3
                  std::vector<uint8_t>{OP_ILOAD_1, OP_INVOKESTATIC}, be16(t),  // 4..7
                  std::vector<uint8_t>{OP_IADD, OP_IRETURN,                     // 8..9
                                       OP_POP, OP_BIPUSH, 77, OP_IRETURN,       // handler at 10
                                       OP_POP, OP_BIPUSH, 88, OP_IRETURN}),     // handler at 14
             {{0, 4, 10, 0}, {8, 9, 14, 0}});
    b.writeTo(dir);
    InterpSession s(dir);
    for (int round = 0; round < 2; round++) {
        std::string thrown;
        auto call = [&](int a, int b2) {
            return s.call("hand/CallRanges", "s:(II)I", {Value::ofInt(a), Value::ofInt(b2)}, &thrown).i;
        };
        EXPECT_EQ(call(1, 2), 15);
        EXPECT_EQ(call(0, 2), 77);
        EXPECT_EQ(thrown, "");
        call(1, 0);
        EXPECT_EQ(thrown, "java.lang.ArithmeticException: / by zero");
    }
}

// static int z(int k): a lookupswitch whose pair count is `pairs` (no pair
// data follows), defaulting to "return 42".
void writeEmptyLookupswitch(const std::string& dir, const std::string& cls, int64_t pairs) {
    ClassBuilder b(cls);
    b.method("z", "(I)I", kPublicStatic, 1, 1,
             code(std::vector<uint8_t>{OP_ILOAD_0, OP_LOOKUPSWITCH, 0, 0},  // operands at 4
                  be32(11), be32(pairs),                                     // default -> 12
                  std::vector<uint8_t>{OP_BIPUSH, 42, OP_IRETURN}));
    b.writeTo(dir);
}

TEST(InterpBytecode, LookupswitchWithoutPairsTakesTheDefault) {
    std::string dir = classDir("lookup");
    writeEmptyLookupswitch(dir, "hand/NoPairs", 0);
    writeEmptyLookupswitch(dir, "hand/NegativePairs", int64_t(0x80000000u));
    InterpSession s(dir);
    for (int key : {0, -1, 42, int(0x80000000)}) {
        EXPECT_EQ(s.call("hand/NoPairs", "z:(I)I", {Value::ofInt(key)}).i, 42);
        EXPECT_EQ(s.call("hand/NegativePairs", "z:(I)I", {Value::ofInt(key)}).i, 42);
    }
}

TEST(InterpBytecode, GotoWJumpsBothWays) {
    std::string dir = classDir("gotow");
    ClassBuilder b("hand/Far");
    b.method("g", "()I", kPublicStatic, 1, 0,
             code(std::vector<uint8_t>{OP_GOTO_W}, be32(10),      // 0: -> 10
                  std::vector<uint8_t>{OP_BIPUSH, 9, OP_IRETURN,  // 5
                                       OP_NOP, OP_NOP,            // 8
                                       OP_GOTO_W},
                  be32(-5)));                                      // 10: -> 5
    b.writeTo(dir);
    InterpSession s(dir);
    EXPECT_EQ(s.call("hand/Far", "g:()I").i, 9);
}

// The loader fuses short runs (iconst; iadd, aload; getfield, ...) into one
// instruction only where nothing enters the run after its start. Here a jump
// lands on the iadd of `iconst_3; iadd` (pc 11), and a handler range begins
// at the getfield of `aload_0; getfield` (pc 1): both must run as written.
TEST(InterpBytecode, RunsThatAJumpOrARangeSplitsAreNotFused) {
    std::string dir = classDir("fusion");
    ClassBuilder b("hand/Split");
    uint16_t field = b.fieldRef("hand/Split", "a", "I");
    b.field("a", "I", 0);
    // x + (x == 0 ? 3 : 100)
    b.method("j", "(I)I", kPublicStatic, 3, 1,
             code(std::vector<uint8_t>{OP_ILOAD_0, OP_ILOAD_0, OP_IFEQ, 0, 8,  // 0..4: -> 10
                                       OP_BIPUSH, 100, OP_GOTO, 0, 4,          // 5..9: -> 11
                                       OP_ICONST_3,                            // 10
                                       OP_IADD, OP_IRETURN}));                 // 11
    // obj.a, with the range [1, 4) covering only the getfield
    b.method("g", "(Lhand/Split;)I", kPublicStatic, 1, 1,
             code(std::vector<uint8_t>{OP_ALOAD_0, OP_GETFIELD}, be16(field),  // 0..3
                  std::vector<uint8_t>{OP_IRETURN,                             // 4
                                       OP_POP, OP_BIPUSH, 77, OP_IRETURN}),    // handler at 5
             {{1, 4, 5, 0}});
    b.writeTo(dir);
    InterpSession s(dir);
    for (int round = 0; round < 2; round++) {  // the first run resolves, the second runs quick forms
        EXPECT_EQ(s.call("hand/Split", "j:(I)I", {Value::ofInt(0)}).i, 3);
        EXPECT_EQ(s.call("hand/Split", "j:(I)I", {Value::ofInt(5)}).i, 105);
        std::string thrown;
        EXPECT_EQ(s.call("hand/Split", "g:(Lhand/Split;)I", {Value::ofRef(nullptr)}, &thrown).i, 77);
        EXPECT_EQ(thrown, "");
    }
}

// Locals past 255 through the wide forms, and `wide ret` to the pc a local
// holds (`target`).
void writeWideRet(const std::string& dir, int target) {
    ClassBuilder b("hand/Wide");
    b.method("r", "()I", kPublicStatic, 2, 300,
             code(std::vector<uint8_t>{OP_BIPUSH, 9,                         // 0
                                       OP_WIDE, OP_ISTORE, 0x01, 0x20,       // 2: local 288
                                       OP_WIDE, OP_IINC, 0x01, 0x20, 0x03, 0xE8,  // 6: += 1000
                                       OP_BIPUSH, uint8_t(target),           // 12
                                       OP_WIDE, OP_ISTORE, 0x01, 0x2B,       // 14: local 299
                                       OP_WIDE, OP_RET, 0x01, 0x2B,          // 18
                                       OP_WIDE, OP_ILOAD, 0x01, 0x20,        // 22
                                       OP_IRETURN}));                        // 26
    b.writeTo(dir);
}

TEST(InterpBytecode, WideLocalsAndRet) {
    std::string dir = classDir("wide");
    writeWideRet(dir, 22);
    InterpSession s(dir);
    EXPECT_EQ(s.call("hand/Wide", "r:()I").i, 1009);
}

TEST(InterpBytecodeDeathTest, RetIntoTheMiddleOfAnInstructionIsFatal) {
    std::string dir = classDir("wide_bad");
    writeWideRet(dir, 23);
    EXPECT_EXIT(
        {
            InterpSession s(dir);
            s.call("hand/Wide", "r:()I");
        },
        testing::ExitedWithCode(2), "\\[FATAL\\] destino de ret inválido 23 em hand/Wide.r\\(\\)I\n");
}

TEST(InterpBytecodeDeathTest, UnsupportedOpcodesAreFatalOnlyWhenRun) {
    std::string dir = classDir("jsr");
    ClassBuilder b("hand/Jsr");
    // j(0) returns before the jsr at pc 4; j(1) executes it.
    b.method("j", "(I)I", kPublicStatic, 1, 1,
             code(std::vector<uint8_t>{OP_ILOAD_0, OP_IFNE, 0, 5, OP_ICONST_0, OP_IRETURN,  // 0..5
                                       OP_JSR, 0, 3, OP_ICONST_1, OP_IRETURN}));           // 6
    b.writeTo(dir);
    EXPECT_EXIT(
        {
            InterpSession s(dir);
            if (s.call("hand/Jsr", "j:(I)I", {Value::ofInt(0)}).i != 0) std::exit(3);
            s.call("hand/Jsr", "j:(I)I", {Value::ofInt(1)});
        },
        testing::ExitedWithCode(2), "\\[FATAL\\] opcode não suportado 168 em hand/Jsr.j\\(I\\)I pc=6\n");
}

// A finished callee's frame lies in its caller's operand-stack area, where
// the next call's frame will go. A collection from a native the caller
// calls next sees the stack only up to the native's arguments, so what the
// finished callee held in its locals is garbage; what the caller still holds
// is not.
Object* s_remembered = nullptr;
bool s_survived = true;
bool s_keptSurvived = false;

TEST(InterpBytecode, FinishedCalleeFramesKeepNothingAlive) {
    std::string dir = classDir("deadframes");
    ClassBuilder b("hand/Frames");
    uint16_t make = b.methodRef("hand/Frames", "make", "()V");
    uint16_t probe = b.methodRef("hand/Frames", "probe", "(Ljava/lang/Object;)V");
    uint16_t remember = b.methodRef("hand/Frames", "remember", "(Ljava/lang/Object;)V");
    b.method("remember", "(Ljava/lang/Object;)V", kPublicStatic, 0, 1, code(std::vector<uint8_t>{OP_RETURN}));
    b.method("probe", "(Ljava/lang/Object;)V", kPublicStatic, 0, 1, code(std::vector<uint8_t>{OP_RETURN}));
    // static void make() { int x, y; int[] a = new int[100]; remember(a); }
    // (`a` in local 2: a slot the caller's own pushes do not overwrite)
    b.method("make", "()V", kPublicStatic, 1, 3,
             code(std::vector<uint8_t>{OP_BIPUSH, 100, OP_NEWARRAY, 10, OP_ASTORE_2, OP_ALOAD_2,
                                       OP_INVOKESTATIC}, be16(remember), std::vector<uint8_t>{OP_RETURN}));
    // static void run() { make(); probe(new int[1]); }
    b.method("run", "()V", kPublicStatic, 2, 0,
             code(std::vector<uint8_t>{OP_INVOKESTATIC}, be16(make),
                  std::vector<uint8_t>{OP_ICONST_1, OP_NEWARRAY, 10, OP_INVOKESTATIC}, be16(probe),
                  std::vector<uint8_t>{OP_RETURN}));
    b.writeTo(dir);
    InterpSession s(dir);
    s.vm.natives["hand/Frames.remember:(Ljava/lang/Object;)V"] = [](VM&, Value* args, Value*) {
        s_remembered = args[0].ref;
    };
    s.vm.natives["hand/Frames.probe:(Ljava/lang/Object;)V"] = [](VM& vm, Value* args, Value*) {
        vm.gc();
        s_survived = vm.liveSet.contains(s_remembered);
        s_keptSurvived = vm.liveSet.contains(args[0].ref);
    };
    s.call("hand/Frames", "run:()V");
    EXPECT_NE(s_remembered, nullptr);
    EXPECT_FALSE(s_survived);
    EXPECT_TRUE(s_keptSurvived);
}

// Bytes of 202 and up are no JVM instruction; the interpreter numbers its
// quick forms there. One in a class file loads, runs nothing of the quick
// form it collides with, and is reported with its own number when reached.
TEST(InterpBytecodeDeathTest, OpcodesPastTheJvmSetAreFatalWithTheirNumber) {
    for (int op : {202, 203, 213, int(OP_UNKNOWN), 255}) {
        std::string dir = classDir("past" + std::to_string(op));
        ClassBuilder b("hand/Past");
        b.method("j", "(I)I", kPublicStatic, 1, 1,
                 code(std::vector<uint8_t>{OP_ILOAD_0, OP_IFNE, 0, 5, OP_ICONST_0, OP_IRETURN,  // 0..5
                                           uint8_t(op)}));                                      // 6
        b.writeTo(dir);
        EXPECT_EXIT(
            {
                InterpSession s(dir);
                if (s.call("hand/Past", "j:(I)I", {Value::ofInt(0)}).i != 0) std::exit(3);
                s.call("hand/Past", "j:(I)I", {Value::ofInt(1)});
            },
            testing::ExitedWithCode(2),
            "\\[FATAL\\] opcode não suportado " + std::to_string(op) + " em hand/Past.j\\(I\\)I pc=6\n")
            << op;
    }
}

// static Object c(Object a) { return a.clone(); } on arrays of several types.
TEST(InterpBytecode, ArrayCloneCopiesWithoutCallingAnything) {
    std::string dir = classDir("clone");
    ClassBuilder b("hand/Cloner");
    uint16_t byteClone = b.methodRef("[B", "clone", "()Ljava/lang/Object;");
    b.method("c", "([B)Ljava/lang/Object;", kPublicStatic, 1, 1,
             code(std::vector<uint8_t>{OP_ALOAD_0, OP_INVOKEVIRTUAL}, be16(byteClone),
                  std::vector<uint8_t>{OP_ARETURN}));
    b.writeTo(dir);
    InterpSession s(dir);

    // One call site, receivers of three element types: the site's receiver
    // cache must hand each the clone of its own type.
    for (char type : {'B', 'J', 'L'}) {
        Array* src = s.vm.newArray(type, 3);
        for (size_t k = 0; k < src->data.size(); k++) src->data[k] = uint8_t(k * 7 + 1);
        if (type == 'L') std::fill(src->data.begin(), src->data.end(), 0);
        if (type == 'L') src->refs()[1] = src;
        Object* copy = s.call("hand/Cloner", "c:([B)Ljava/lang/Object;", {Value::ofRef(src)}).ref;
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy, src);
        ASSERT_EQ(copy->kind, Kind::ArrayKind);
        Array* a = static_cast<Array*>(copy);
        EXPECT_EQ(a->elemType, type);
        EXPECT_EQ(a->length, 3);
        EXPECT_TRUE(std::equal(a->data.begin(), a->data.end(), src->data.begin(), src->data.end()));
    }
}

TEST(InterpBytecode, ClassAndStringConstants) {
    std::string dir = classDir("ldc");
    ClassBuilder b("hand/Consts");
    uint16_t self = b.classRef("hand/Consts");
    uint16_t text = b.string("ol\xC3\xA1");  // "olá" in UTF-8
    b.method("k", "()Ljava/lang/Object;", kPublicStatic, 1, 0, {OP_LDC, uint8_t(self), OP_ARETURN});
    b.method("t", "()Ljava/lang/Object;", kPublicStatic, 1, 0,
             code(std::vector<uint8_t>{OP_LDC_W}, be16(text), std::vector<uint8_t>{OP_ARETURN}));
    b.writeTo(dir);
    InterpSession s(dir);
    Object* cls = s.call("hand/Consts", "k:()Ljava/lang/Object;").ref;
    EXPECT_EQ(cls, s.vm.classObjOf(s.vm.mustClass("hand/Consts")));
    Object* first = s.call("hand/Consts", "t:()Ljava/lang/Object;").ref;
    EXPECT_EQ(getStr(first), u"ol\u00E1");
    EXPECT_EQ(first, s.call("hand/Consts", "t:()Ljava/lang/Object;").ref);
    EXPECT_EQ(first, s.vm.internStr(u"ol\u00E1"));
}

}  // namespace
}  // namespace vt::test
