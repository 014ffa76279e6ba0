// Operand-stack depth pass of the load-time check: sound shapes, a table of corrupt ones, wide ret targets.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "ClassCheckSupport.h"
#include "Opcodes.h"

namespace vt {
namespace {

using test::ClassBytes;
using test::methodClass;
using test::problemOf;
using Code = std::vector<uint8_t>;

// Appends each fragment in order, so literal bytes and pool-indexed instructions can be spliced
// into one method body once the pool entries exist.
Code join(std::initializer_list<Code> parts) {
    Code out;
    for (const Code& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// An instruction with a 16-bit pool index.
Code withIndex(uint8_t op, uint16_t index) {
    // The index goes high byte first, as class-file operands do: index 0x0102 gives {op, 0x01,
    // 0x02}.
    return {op, uint8_t(index >> 8), uint8_t(index)};
}

// Class "T" whose m()V runs the code `make` writes, with the pool entries it adds.
std::vector<uint8_t> withPool(uint16_t maxStack, const std::function<Code(ClassBytes&)>& make) {
    ClassBytes cb;
    // `make` runs before the method is added because it creates the pool entries its instructions
    // refer to.
    Code code = make(cb);
    // 0x0009 is ACC_PUBLIC | ACC_STATIC, so m has no receiver slot; the locals count is fixed at 2
    // for every pooled case.
    cb.method(0x0009, "m", "()V", maxStack, 2, code);
    return cb.bytes("T");
}

// One table row; `make` builds fresh class bytes when called, and in kCorrupt `expect` is searched
// for as a substring of the reported problem.
struct Case {
    const char* what;
    std::function<std::vector<uint8_t>()> make;
    const char* expect;  // part of the problem text; "" for a sound class
};

// lookupswitch at pc 2 with one pair; `pairTarget` and the default (pc 20) as absolute pcs.
Code lookupswitchAt2(uint8_t pairTarget) {
    // The byte after the opcode pads the operands to pc 4. After two pushes the switch pops its
    // key, so every target is entered at depth 1.
    Code code = {OP_ICONST_0, OP_ICONST_0, OP_LOOKUPSWITCH, 0};  // operands from pc 4
    // Offsets are relative to the switch at pc 2, so 18 lands on pc 20.
    ClassBytes::put4(code, 18);                                // default -> 20
    // One match/offset pair follows, for key 7.
    ClassBytes::put4(code, 1);
    ClassBytes::put4(code, 7);
    // pairTarget 20 gives offset 18, the same as the default; pairTarget 0 gives -2, which reaches
    // pc 0 at depth 1 although the entry depth is 0.
    ClassBytes::put4(code, uint32_t(pairTarget - 2));
    // Entered at depth 1; the pop brings the depth back to 0 before return.
    code.insert(code.end(), {OP_POP, OP_RETURN});               // pc 20
    return code;
}

// Every row here must produce an empty problem string.
const Case kSound[] = {
    {"longs fill the stack exactly",
     [] { return methodClass(4, 1, {OP_LCONST_0, OP_LCONST_1, OP_LADD, OP_LCONST_1, OP_LCMP, OP_POP, OP_RETURN}); },
     ""},
    {"dup2_x2 at the limit",
     [] {
         // Four ints reach depth 4, and dup2_x2 adds two more, exactly the maxStack of 6; the
         // three pop2 empty the stack.
         return methodClass(6, 1, {OP_ICONST_0, OP_ICONST_0, OP_ICONST_0, OP_ICONST_0, OP_DUP2_X2, OP_POP2, OP_POP2,
                                   OP_POP2, OP_RETURN});
     },
     ""},
    {"float and double instructions keep their stack effect",
     [] {
         // The depth goes 2, 1, 1, 2, 0, 2, 1, 1, 0, never above 2. dstore_1 uses locals 1 and 2,
         // hence 3 locals.
         return methodClass(2, 3, {OP_DCONST_1, OP_D2F, OP_FNEG, OP_F2D, OP_DSTORE_1, OP_DLOAD_1, OP_D2I, OP_I2F,
                                   OP_FSTORE_0, OP_RETURN});
     },
     ""},
    {"handler entered with the exception alone",
     [] { return methodClass(1, 1, {OP_NOP, OP_RETURN, OP_POP, OP_RETURN}, {{0, 1, 2, 0}}); }, ""},
    {"branches meeting at one depth",  // x == 0 ? 2 : 1
     [] {
         // ifeq at pc 1 jumps +7 to pc 8. The fall-through pushes at pc 4, then goto at pc 5 jumps
         // +4 to pc 9. Both paths reach the pop at depth 1.
         return methodClass(1, 1, {OP_ILOAD_0, OP_IFEQ, 0, 7, OP_ICONST_1, OP_GOTO, 0, 4, OP_ICONST_2, OP_POP,
                                   OP_RETURN});
     },
     ""},
    {"switch targets at one depth", [] { return methodClass(2, 1, lookupswitchAt2(20)); }, ""},
    {"jsr and ret end the path",  // fatal when run, so nothing after them is reached through them
     [] {
         // ifne at pc 1 jumps to the jsr at pc 6, whose target is pc 9. If the jsr pushed an
         // address and went on, iconst_1 there would reach depth 2, past maxStack 1.
         return methodClass(1, 1, {OP_ILOAD_0, OP_IFNE, 0, 5, OP_ICONST_0, OP_IRETURN, OP_JSR, 0, 3, OP_ICONST_1,
                                   OP_IRETURN, OP_RET, 0});
     },
     ""},
    {"invokedynamic, bad wide forms and non-instructions end the path",  // else pc 10 or 15 overflows
     [] {
         // Here pc 9 and 10 push twice, as do pc 14 and 15. Either pair would reach depth 2, so
         // each path must stop at the instruction before it.
         return methodClass(1, 1, {OP_ILOAD_0, OP_IFEQ, 0, 11,                          // 0 -> 12
                                   OP_INVOKEDYNAMIC, 0, 0, 0, 0,                        // 4
                                   OP_ICONST_0, OP_ICONST_0, OP_RETURN,                 // 9
                                   OP_WIDE, OP_NOP, OP_ICONST_0, OP_ICONST_0, 0xCA});  // 12
     },
     ""},
    {"calls and fields follow their descriptors",
     [] {
         return withPool(3, [](ClassBytes& cb) {
             // The depth goes 2, 3, then 2 after f(JI)J pops three slots and pushes a long.
             // putstatic of a double brings it to 0. Two nulls feed g's receiver and argument.
             // getfield turns a null into a long, so the depth is 2. The peak is 3, the maxStack.
             return join({{OP_LCONST_0, OP_ICONST_0},
                          withIndex(OP_INVOKESTATIC, cb.methodRef("T", "f", "(JI)J")),  // 3 -> 2
                          withIndex(OP_PUTSTATIC, cb.fieldRef("T", "s", "D")),          // 2 -> 0
                          {OP_ACONST_NULL, OP_DUP},
                          withIndex(OP_INVOKEVIRTUAL, cb.methodRef("T", "g", "(Ljava/lang/Object;)V")),
                          {OP_ACONST_NULL},
                          withIndex(OP_GETFIELD, cb.fieldRef("T", "j", "J")),  // 1 -> 2
                          {OP_POP2, OP_RETURN}});
         });
     },
     ""},
};

// Each row's `expect` must appear somewhere in the problem text.
const Case kCorrupt[] = {
    {"push past maxStack", [] { return methodClass(2, 1, {OP_ICONST_0, OP_ICONST_0, OP_ICONST_0, OP_RETURN}); },
     "excede maxStack 2"},
    {"a long takes two slots", [] { return methodClass(2, 1, {OP_ICONST_0, OP_LCONST_0, OP_RETURN}); },
     "excede maxStack"},
    {"lload pushes two slots", [] { return methodClass(1, 2, {OP_LLOAD_0, OP_POP2, OP_RETURN}); },
     "excede maxStack"},
    {"lstore pops two slots", [] { return methodClass(2, 2, {OP_ICONST_0, OP_LSTORE_0, OP_RETURN}); }, "retira 2"},
    {"a double takes two slots", [] { return methodClass(1, 1, {OP_DCONST_0, OP_RETURN}); }, "excede maxStack"},
    {"float code past maxStack", [] { return methodClass(1, 1, {OP_FCONST_0, OP_F2D, OP_RETURN}); },
     "excede maxStack"},
    {"dup past maxStack", [] { return methodClass(1, 1, {OP_ICONST_0, OP_DUP, OP_RETURN}); }, "excede maxStack"},
    {"pop of an empty stack", [] { return methodClass(2, 1, {OP_POP, OP_RETURN}); }, "retira 1"},
    {"pop2 of one slot", [] { return methodClass(2, 1, {OP_ICONST_0, OP_POP2, OP_RETURN}); }, "retira 2"},
    {"iadd of one value", [] { return methodClass(2, 1, {OP_ICONST_0, OP_IADD, OP_RETURN}); }, "retira"},
    {"lcmp of three slots", [] { return methodClass(4, 1, {OP_ICONST_0, OP_LCONST_0, OP_LCMP, OP_RETURN}); },
     "retira 4"},
    {"dup_x2 of two values", [] { return methodClass(4, 1, {OP_ICONST_0, OP_ICONST_0, OP_DUP_X2, OP_RETURN}); },
     "retira 3"},
    {"ireturn of an empty stack", [] { return methodClass(2, 1, {OP_IRETURN}); }, "retira"},
    {"lreturn of one slot", [] { return methodClass(2, 1, {OP_ICONST_0, OP_LRETURN}); }, "retira 2"},
    {"athrow of an empty stack", [] { return methodClass(2, 1, {OP_ATHROW}); }, "retira"},
    {"branch and fall-through at two depths",
     [] { return methodClass(3, 1, {OP_ICONST_0, OP_ICONST_0, OP_IFEQ, 0, 4, OP_ICONST_0, OP_POP, OP_RETURN}); },
     "inconsistente"},
    {"loop that grows the stack", [] { return methodClass(9, 1, {OP_ICONST_0, OP_GOTO, 0xFF, 0xFF}); },
     "inconsistente"},
    {"switch target at another depth", [] { return methodClass(2, 1, lookupswitchAt2(0)); }, "inconsistente"},
    {"handler without room for the exception",
     [] { return methodClass(0, 1, {OP_NOP, OP_RETURN, OP_POP, OP_RETURN}, {{0, 1, 2, 0}}); },
     "excede maxStack 0"},
    {"handler popping below the exception",
     [] { return methodClass(2, 1, {OP_NOP, OP_RETURN, OP_POP, OP_POP, OP_RETURN}, {{0, 1, 2, 0}}); }, "retira"},
    {"handler also the method's entry", [] { return methodClass(2, 1, {OP_NOP, OP_RETURN}, {{0, 1, 0, 0}}); },
     "inconsistente"},
    {"invokestatic pops its arguments",
     [] {
         // Two ints give depth 2, but (JI)V needs three slots: two for the long and one for the
         // int.
         return withPool(4, [](ClassBytes& cb) {
             return join({{OP_ICONST_0, OP_ICONST_0}, withIndex(OP_INVOKESTATIC, cb.methodRef("T", "f", "(JI)V")),
                          {OP_RETURN}});
         });
     },
     "retira 3"},
    {"invokevirtual pops the receiver too",
     [] {
         return withPool(4, [](ClassBytes& cb) {
             // One int is on the stack, while g(I)V also needs its receiver, so two slots are
             // popped.
             return join({{OP_ICONST_0}, withIndex(OP_INVOKEVIRTUAL, cb.methodRef("T", "g", "(I)V")), {OP_RETURN}});
         });
     },
     "retira 2"},
    {"long result past maxStack",
     [] {
         return withPool(2, [](ClassBytes& cb) {
             // One int plus the pushed long needs 3 slots against maxStack 2.
             return join({{OP_ICONST_0}, withIndex(OP_INVOKESTATIC, cb.methodRef("T", "h", "()J")), {OP_RETURN}});
         });
     },
     "excede maxStack"},
    {"putfield of a long pops three",
     [] {
         return withPool(4, [](ClassBytes& cb) {
             // A null and an int are two slots, but putfield of a long needs its object plus two
             // slots.
             return join({{OP_ACONST_NULL, OP_ICONST_0}, withIndex(OP_PUTFIELD, cb.fieldRef("T", "j", "J")),
                          {OP_RETURN}});
         });
     },
     "retira 3"},
    {"getstatic of a double past maxStack",
     [] {
         return withPool(1, [](ClassBytes& cb) {
             // The double pushed by getstatic takes 2 slots against maxStack 1.
             return join({withIndex(OP_GETSTATIC, cb.fieldRef("T", "d", "D")), {OP_RETURN}});
         });
     },
     "excede maxStack"},
    {"multianewarray pops its dimensions",
     [] {
         return withPool(4, [](ClassBytes& cb) {
             // The operands are the 2-byte class index and then the dimension count 2, which pops
             // two ints where only one was pushed.
             return join({{OP_ICONST_1}, withIndex(OP_MULTIANEWARRAY, cb.cls("[[I")), {2, OP_POP, OP_RETURN}});
         });
     },
     "retira 2"},
    {"wide ret at two depths",
     [] {
         // ifeq at pc 3 jumps +7 to pc 10 at depth 0. The fall-through runs the wide ret at pc 6
         // at depth 0. pc 10 pushes first, so the second wide ret runs at depth 1.
         return methodClass(2, 1, {OP_ICONST_0, OP_ISTORE_0, OP_ILOAD_0, OP_IFEQ, 0, 7,  // 0..5
                                   OP_WIDE, OP_RET, 0, 0,                                 // 6: depth 0
                                   OP_ICONST_0, OP_WIDE, OP_RET, 0, 0});                  // 10: depth 1
     },
     "wide ret com profundidades"},
    {"code only a ret reaches is checked",
     [] { return methodClass(1, 1, {OP_WIDE, OP_RET, 0, 0, OP_ICONST_0, OP_ICONST_0, OP_RETURN}); },
     "excede maxStack"},
};

TEST(StackCheck, AcceptsSoundShapes) {
    // A sound class must report no problem at all, not merely a problem lacking some text.
    for (const Case& c : kSound) EXPECT_EQ(problemOf(c.make()), "") << c.what;
}

TEST(StackCheck, RefusesCorruptShapes) {
    for (const Case& c : kCorrupt) {
        std::string problem = problemOf(c.make());
        // `what` names the failing row, and the actual text is shown so a wording change can be
        // told from a missed check.
        EXPECT_NE(problem.find(c.expect), std::string::npos) << c.what << ": got \"" << problem << "\"";
    }
}

TEST(StackCheck, ReportsMethodAndPc) {
    // nop is pc 0 and the first iconst_0 reaches depth 1 at pc 1, so the second iconst_0 at pc 2
    // is the one that overflows.
    EXPECT_EQ(problemOf(methodClass(1, 1, {OP_NOP, OP_ICONST_0, OP_ICONST_0, OP_RETURN})),
              "m()V pc=2: pilha de operandos excede maxStack 1");
    // The pop at pc 1 runs at depth 0, so the report gives that depth and the one slot it needs.
    EXPECT_EQ(problemOf(methodClass(1, 1, {OP_NOP, OP_POP, OP_RETURN})),
              "m()V pc=1: pilha de operandos insuficiente: profundidade 0, a instrução retira 1");
}

// `wide ret` may jump only to instruction starts reached with the depth the
// ret runs at; code that only a ret reaches starts with that depth.
TEST(StackCheck, WideRetTargetsAreStartsAtTheRetDepth) {
    // wide ret is four bytes, opcode, ret and a 16-bit local index, so pc 6 follows it; nothing
    // branches there.
    Code code = {OP_ICONST_0, OP_ISTORE_0,     // 0, 1 (depth 1 at pc 1)
                 OP_WIDE, OP_RET, 0, 0,        // 2: depth 0
                 OP_ICONST_1, OP_POP,          // 6: reached only through a ret
                 OP_RETURN};                   // 8
    std::vector<uint8_t> bytes = methodClass(1, 1, code);
    ParsedClass pc;
    // parseClassFile reports failure as true, so false here means the bytes parsed.
    ASSERT_FALSE(parseClassFile(bytes.data(), bytes.size(), pc));
    // The check must run before the starts are read, since the starts are recorded during
    // checkClass.
    ASSERT_EQ(checkClass(pc), "");
    const Method& m = *pc.methods[0];
    struct {
        int64_t pc;
        bool target;
    } expect[] = {{-1, false}, {0, true}, {1, false}, {2, true}, {3, false}, {6, true},
                  {7, false},  {8, true}, {9, false}};
    // Only pcs 0, 2, 6 and 8 are starts reached at depth 0. pc 1 and pc 7 start instructions at
    // depth 1, pc 3 is inside the wide ret, and -1 and 9 are outside the code.
    for (const auto& e : expect) EXPECT_EQ(m.isInstructionStart(e.pc), e.target) << "pc " << e.pc;

    // Without a wide ret nothing is recorded.
    bytes = methodClass(1, 1, {OP_ICONST_0, OP_POP, OP_RETURN});
    ParsedClass plain;
    ASSERT_FALSE(parseClassFile(bytes.data(), bytes.size(), plain));
    ASSERT_EQ(checkClass(plain), "");
    // A method without wide ret keeps no start table.
    EXPECT_TRUE(plain.methods[0]->instrStarts.empty());
}

// A long chain of forward branches, each to the next, and a switch whose
// thousands of targets are all one instruction: the walk stays linear and
// never recurses, so both finish at once even under a sanitizer.
TEST(StackCheck, LargeMethodsAreWalkedIteratively) {
    Code chain;
    // Each goto jumps +3, onto the next goto, so the chain is 21000 branches deep with the stack
    // never used, hence maxStack 0.
    for (int k = 0; k < 21000; ++k) chain.insert(chain.end(), {OP_GOTO, 0, 3});
    chain.push_back(OP_RETURN);
    EXPECT_EQ(problemOf(methodClass(0, 1, chain)), "");

    // tableswitch sits at pc 1 and two padding bytes bring its operands to pc 4.
    Code sw = {OP_ICONST_0, OP_TABLESWITCH, 0, 0};  // operands from pc 4
    const int32_t count = 15000;
    // The default, low and high take 12 bytes, and each offset takes 4: 4 + 12 + 60000 = 60016.
    int32_t end = 4 + 12 + 4 * count;  // the first instruction after the table
    // Offsets count from the switch at pc 1, so end - 1 lands on `end`.
    ClassBytes::put4(sw, uint32_t(end - 1));
    ClassBytes::put4(sw, 0);
    // Low 0 and high count - 1 give exactly `count` offsets, all to the same pc.
    ClassBytes::put4(sw, uint32_t(count - 1));
    for (int32_t k = 0; k < count; ++k) ClassBytes::put4(sw, uint32_t(end - 1));
    // Entered at depth 0 after the switch pops its key; iconst_0 then needs the one slot maxStack
    // allows.
    sw.insert(sw.end(), {OP_ICONST_0, OP_POP, OP_RETURN});
    EXPECT_EQ(problemOf(methodClass(1, 1, sw)), "");
}

}  // namespace
}  // namespace vt
