// JVM opcode numbers, one per line with the operand-stack effect ("before -> after").
//
// A long takes two stack slots, written "l" here (its 64-bit value sits in the
// lower slot). The list is the one source of the opcode enum and of the
// interpreter's dispatch table: X marks an instruction the interpreter runs,
// U one it does not implement (float/double and subroutine instructions):
// executing one is fatal.
//
// Opcodes 202 and up are the interpreter's own. The "quick" forms replace a
// JVM instruction in place once its pool entry is resolved; their operands
// are in the host's byte order ("n2" below), and they keep the length of the
// instruction they replace, so pcs, branch offsets and exception ranges stay
// valid. The class loader rewrites any byte of 202 and up that a class file
// puts at an instruction start into UNKNOWN, so that bytecode from a file can
// never reach a quick form.
//
// The "fused" forms (217 and up) stand for a short run of JVM instructions
// that the loader found with no jump or handler entry inside it
// (Fuse.cpp): the first instruction's bytes become the fused form, which
// spans the whole run. K2/K3 carry an int8 constant for a run of two or three
// bytes, L a local index, IF_LL two local indices and a branch offset
// relative to the fused form, C the pool index of an Integer constant.
// ALOAD_GETFIELD resolves its field like getfield and becomes
// ALOAD_GETFIELD_Q, or, for a long field, the two instructions it came from.
#pragma once

#include <cstdint>

namespace vt {

// clang-format off
#define VT_OPCODE_LIST(X, U) \
    X(NOP,               0)  /* -> */ \
    X(ACONST_NULL,       1)  /* -> null */ \
    X(ICONST_M1,         2)  /* -> -1 */ \
    X(ICONST_0,          3)  /* -> 0 */ \
    X(ICONST_1,          4)  /* -> 1 */ \
    X(ICONST_2,          5)  /* -> 2 */ \
    X(ICONST_3,          6)  /* -> 3 */ \
    X(ICONST_4,          7)  /* -> 4 */ \
    X(ICONST_5,          8)  /* -> 5 */ \
    X(LCONST_0,          9)  /* -> l(0) */ \
    X(LCONST_1,         10)  /* -> l(1) */ \
    U(FCONST_0,         11)  /* unsupported */ \
    U(FCONST_1,         12)  /* unsupported */ \
    U(FCONST_2,         13)  /* unsupported */ \
    U(DCONST_0,         14)  /* unsupported */ \
    U(DCONST_1,         15)  /* unsupported */ \
    X(BIPUSH,           16)  /* [s1] -> int */ \
    X(SIPUSH,           17)  /* [s2] -> int */ \
    X(LDC,              18)  /* [u1 cp] -> int | String | Class */ \
    X(LDC_W,            19)  /* [u2 cp] -> int | String | Class */ \
    X(LDC2_W,           20)  /* [u2 cp] -> l */ \
    X(ILOAD,            21)  /* [u1 idx] -> int */ \
    X(LLOAD,            22)  /* [u1 idx] -> l */ \
    U(FLOAD,            23)  /* unsupported */ \
    U(DLOAD,            24)  /* unsupported */ \
    X(ALOAD,            25)  /* [u1 idx] -> ref */ \
    X(ILOAD_0,          26)  /* -> int */ \
    X(ILOAD_1,          27)  /* -> int */ \
    X(ILOAD_2,          28)  /* -> int */ \
    X(ILOAD_3,          29)  /* -> int */ \
    X(LLOAD_0,          30)  /* -> l */ \
    X(LLOAD_1,          31)  /* -> l */ \
    X(LLOAD_2,          32)  /* -> l */ \
    X(LLOAD_3,          33)  /* -> l */ \
    U(FLOAD_0,          34)  /* unsupported */ \
    U(FLOAD_1,          35)  /* unsupported */ \
    U(FLOAD_2,          36)  /* unsupported */ \
    U(FLOAD_3,          37)  /* unsupported */ \
    U(DLOAD_0,          38)  /* unsupported */ \
    U(DLOAD_1,          39)  /* unsupported */ \
    U(DLOAD_2,          40)  /* unsupported */ \
    U(DLOAD_3,          41)  /* unsupported */ \
    X(ALOAD_0,          42)  /* -> ref */ \
    X(ALOAD_1,          43)  /* -> ref */ \
    X(ALOAD_2,          44)  /* -> ref */ \
    X(ALOAD_3,          45)  /* -> ref */ \
    X(IALOAD,           46)  /* arr, idx -> int */ \
    X(LALOAD,           47)  /* arr, idx -> l */ \
    U(FALOAD,           48)  /* unsupported */ \
    U(DALOAD,           49)  /* unsupported */ \
    X(AALOAD,           50)  /* arr, idx -> ref */ \
    X(BALOAD,           51)  /* arr, idx -> int (sign-extended byte) */ \
    X(CALOAD,           52)  /* arr, idx -> int (zero-extended char) */ \
    X(SALOAD,           53)  /* arr, idx -> int (sign-extended short) */ \
    X(ISTORE,           54)  /* [u1 idx] int -> */ \
    X(LSTORE,           55)  /* [u1 idx] l -> */ \
    U(FSTORE,           56)  /* unsupported */ \
    U(DSTORE,           57)  /* unsupported */ \
    X(ASTORE,           58)  /* [u1 idx] ref -> */ \
    X(ISTORE_0,         59)  /* int -> */ \
    X(ISTORE_1,         60)  /* int -> */ \
    X(ISTORE_2,         61)  /* int -> */ \
    X(ISTORE_3,         62)  /* int -> */ \
    X(LSTORE_0,         63)  /* l -> */ \
    X(LSTORE_1,         64)  /* l -> */ \
    X(LSTORE_2,         65)  /* l -> */ \
    X(LSTORE_3,         66)  /* l -> */ \
    U(FSTORE_0,         67)  /* unsupported */ \
    U(FSTORE_1,         68)  /* unsupported */ \
    U(FSTORE_2,         69)  /* unsupported */ \
    U(FSTORE_3,         70)  /* unsupported */ \
    U(DSTORE_0,         71)  /* unsupported */ \
    U(DSTORE_1,         72)  /* unsupported */ \
    U(DSTORE_2,         73)  /* unsupported */ \
    U(DSTORE_3,         74)  /* unsupported */ \
    X(ASTORE_0,         75)  /* ref -> */ \
    X(ASTORE_1,         76)  /* ref -> */ \
    X(ASTORE_2,         77)  /* ref -> */ \
    X(ASTORE_3,         78)  /* ref -> */ \
    X(IASTORE,          79)  /* arr, idx, int -> */ \
    X(LASTORE,          80)  /* arr, idx, l -> */ \
    U(FASTORE,          81)  /* unsupported */ \
    U(DASTORE,          82)  /* unsupported */ \
    X(AASTORE,          83)  /* arr, idx, ref -> (no element type check) */ \
    X(BASTORE,          84)  /* arr, idx, int -> (low 8 bits) */ \
    X(CASTORE,          85)  /* arr, idx, int -> (low 16 bits) */ \
    X(SASTORE,          86)  /* arr, idx, int -> (low 16 bits) */ \
    X(POP,              87)  /* a -> */ \
    X(POP2,             88)  /* a, b -> */ \
    X(DUP,              89)  /* a -> a, a */ \
    X(DUP_X1,           90)  /* b, a -> a, b, a */ \
    X(DUP_X2,           91)  /* c, b, a -> a, c, b, a */ \
    X(DUP2,             92)  /* b, a -> b, a, b, a */ \
    X(DUP2_X1,          93)  /* c, b, a -> b, a, c, b, a */ \
    X(DUP2_X2,          94)  /* d, c, b, a -> b, a, d, c, b, a */ \
    X(SWAP,             95)  /* b, a -> a, b */ \
    X(IADD,             96)  /* int, int -> int */ \
    X(LADD,             97)  /* l, l -> l */ \
    U(FADD,             98)  /* unsupported */ \
    U(DADD,             99)  /* unsupported */ \
    X(ISUB,            100)  /* int, int -> int */ \
    X(LSUB,            101)  /* l, l -> l */ \
    U(FSUB,            102)  /* unsupported */ \
    U(DSUB,            103)  /* unsupported */ \
    X(IMUL,            104)  /* int, int -> int */ \
    X(LMUL,            105)  /* l, l -> l */ \
    U(FMUL,            106)  /* unsupported */ \
    U(DMUL,            107)  /* unsupported */ \
    X(IDIV,            108)  /* int, int -> int (ArithmeticException on 0) */ \
    X(LDIV,            109)  /* l, l -> l (ArithmeticException on 0) */ \
    U(FDIV,            110)  /* unsupported */ \
    U(DDIV,            111)  /* unsupported */ \
    X(IREM,            112)  /* int, int -> int (ArithmeticException on 0) */ \
    X(LREM,            113)  /* l, l -> l (ArithmeticException on 0) */ \
    U(FREM,            114)  /* unsupported */ \
    U(DREM,            115)  /* unsupported */ \
    X(INEG,            116)  /* int -> int */ \
    X(LNEG,            117)  /* l -> l */ \
    U(FNEG,            118)  /* unsupported */ \
    U(DNEG,            119)  /* unsupported */ \
    X(ISHL,            120)  /* int, int -> int */ \
    X(LSHL,            121)  /* l, int -> l */ \
    X(ISHR,            122)  /* int, int -> int */ \
    X(LSHR,            123)  /* l, int -> l */ \
    X(IUSHR,           124)  /* int, int -> int */ \
    X(LUSHR,           125)  /* l, int -> l */ \
    X(IAND,            126)  /* int, int -> int */ \
    X(LAND,            127)  /* l, l -> l */ \
    X(IOR,             128)  /* int, int -> int */ \
    X(LOR,             129)  /* l, l -> l */ \
    X(IXOR,            130)  /* int, int -> int */ \
    X(LXOR,            131)  /* l, l -> l */ \
    X(IINC,            132)  /* [u1 idx, s1 const] -> */ \
    X(I2L,             133)  /* int -> l */ \
    U(I2F,             134)  /* unsupported */ \
    U(I2D,             135)  /* unsupported */ \
    X(L2I,             136)  /* l -> int */ \
    U(L2F,             137)  /* unsupported */ \
    U(L2D,             138)  /* unsupported */ \
    U(F2I,             139)  /* unsupported */ \
    U(F2L,             140)  /* unsupported */ \
    U(F2D,             141)  /* unsupported */ \
    U(D2I,             142)  /* unsupported */ \
    U(D2L,             143)  /* unsupported */ \
    U(D2F,             144)  /* unsupported */ \
    X(I2B,             145)  /* int -> int */ \
    X(I2C,             146)  /* int -> int */ \
    X(I2S,             147)  /* int -> int */ \
    X(LCMP,            148)  /* l, l -> int (-1, 0, 1) */ \
    U(FCMPL,           149)  /* unsupported */ \
    U(FCMPG,           150)  /* unsupported */ \
    U(DCMPL,           151)  /* unsupported */ \
    U(DCMPG,           152)  /* unsupported */ \
    X(IFEQ,            153)  /* [s2 off] int -> */ \
    X(IFNE,            154)  /* [s2 off] int -> */ \
    X(IFLT,            155)  /* [s2 off] int -> */ \
    X(IFGE,            156)  /* [s2 off] int -> */ \
    X(IFGT,            157)  /* [s2 off] int -> */ \
    X(IFLE,            158)  /* [s2 off] int -> */ \
    X(IF_ICMPEQ,       159)  /* [s2 off] int, int -> */ \
    X(IF_ICMPNE,       160)  /* [s2 off] int, int -> */ \
    X(IF_ICMPLT,       161)  /* [s2 off] int, int -> */ \
    X(IF_ICMPGE,       162)  /* [s2 off] int, int -> */ \
    X(IF_ICMPGT,       163)  /* [s2 off] int, int -> */ \
    X(IF_ICMPLE,       164)  /* [s2 off] int, int -> */ \
    X(IF_ACMPEQ,       165)  /* [s2 off] ref, ref -> */ \
    X(IF_ACMPNE,       166)  /* [s2 off] ref, ref -> */ \
    X(GOTO,            167)  /* [s2 off] -> */ \
    U(JSR,             168)  /* unsupported */ \
    U(RET,             169)  /* unsupported (only as a wide sub-opcode) */ \
    X(TABLESWITCH,     170)  /* [pad, s4 default, s4 low, s4 high, s4 offsets...] int -> */ \
    X(LOOKUPSWITCH,    171)  /* [pad, s4 default, s4 npairs, (s4 key, s4 off)...] int -> */ \
    X(IRETURN,         172)  /* int -> (leave) */ \
    X(LRETURN,         173)  /* l -> (leave) */ \
    U(FRETURN,         174)  /* unsupported */ \
    U(DRETURN,         175)  /* unsupported */ \
    X(ARETURN,         176)  /* ref -> (leave) */ \
    X(RETURN,          177)  /* -> (leave) */ \
    X(GETSTATIC,       178)  /* [u2 cp] -> value (l for J/D) */ \
    X(PUTSTATIC,       179)  /* [u2 cp] value -> */ \
    X(GETFIELD,        180)  /* [u2 cp] obj -> value */ \
    X(PUTFIELD,        181)  /* [u2 cp] obj, value -> */ \
    X(INVOKEVIRTUAL,   182)  /* [u2 cp] obj, args... -> result? */ \
    X(INVOKESPECIAL,   183)  /* [u2 cp] obj, args... -> result? */ \
    X(INVOKESTATIC,    184)  /* [u2 cp] args... -> result? */ \
    X(INVOKEINTERFACE, 185)  /* [u2 cp, u1 count, u1 0] obj, args... -> result? */ \
    U(INVOKEDYNAMIC,   186)  /* unsupported */ \
    X(NEW,             187)  /* [u2 cp] -> obj */ \
    X(NEWARRAY,        188)  /* [u1 type] count -> arr */ \
    X(ANEWARRAY,       189)  /* [u2 cp] count -> arr */ \
    X(ARRAYLENGTH,     190)  /* arr -> int */ \
    X(ATHROW,          191)  /* obj -> (throw) */ \
    X(CHECKCAST,       192)  /* [u2 cp] obj -> obj */ \
    X(INSTANCEOF,      193)  /* [u2 cp] obj -> int */ \
    X(MONITORENTER,    194)  /* obj -> */ \
    X(MONITOREXIT,     195)  /* obj -> */ \
    X(WIDE,            196)  /* [u1 op, u2 idx (, s2 const for iinc)] as the sub-opcode */ \
    X(MULTIANEWARRAY,  197)  /* [u2 cp, u1 dims] count1..countN -> arr */ \
    X(IFNULL,          198)  /* [s2 off] ref -> */ \
    X(IFNONNULL,       199)  /* [s2 off] ref -> */ \
    X(GOTO_W,          200)  /* [s4 off] -> */ \
    U(JSR_W,           201)  /* unsupported */ \
    X(GETFIELD_Q,      202)  /* [n2 slot] obj -> value (one slot) */ \
    X(GETFIELD2_Q,     203)  /* [n2 slot] obj -> l */ \
    X(PUTFIELD_Q,      204)  /* [n2 slot] obj, value -> (one slot) */ \
    X(PUTFIELD2_Q,     205)  /* [n2 slot] obj, l -> */ \
    X(GETSTATIC_Q,     206)  /* [n2 cp] -> value (one slot; cp staticSlot) */ \
    X(GETSTATIC2_Q,    207)  /* [n2 cp] -> l */ \
    X(PUTSTATIC_Q,     208)  /* [n2 cp] value -> */ \
    X(PUTSTATIC2_Q,    209)  /* [n2 cp] l -> */ \
    X(LDC_Q,           210)  /* [u1 cp] -> cp constant */ \
    X(LDC_W_Q,         211)  /* [n2 cp] -> cp constant */ \
    X(LDC2_W_Q,        212)  /* [n2 cp] -> l */ \
    X(INVOKEVIRTUAL_Q, 213)  /* [n2 cp] obj, args... -> result? */ \
    X(INVOKESPECIAL_Q, 214)  /* [n2 cp] obj, args... -> result? (cp cachedMethod) */ \
    X(INVOKESTATIC_Q,  215)  /* [n2 cp] args... -> result? (owner initialised) */ \
    X(INVOKEINTERFACE_Q, 216) /* [n2 cp, u1 count, u1 0] obj, args... -> result? */ \
    X(IADD_K2,         217)  /* [s1 k] int -> int: iconst k; iadd */ \
    X(IADD_K3,         218)  /* [s1 k, u1] int -> int: bipush k; iadd */ \
    X(IMUL_K2,         219)  /* [s1 k] int -> int: iconst k; imul */ \
    X(IMUL_K3,         220)  /* [s1 k, u1] int -> int: bipush k; imul */ \
    X(IAND_K2,         221)  /* [s1 k] int -> int: iconst k; iand */ \
    X(IAND_K3,         222)  /* [s1 k, u1] int -> int: bipush k; iand */ \
    X(IOR_K2,          223)  /* [s1 k] int -> int: iconst k; ior */ \
    X(IOR_K3,          224)  /* [s1 k, u1] int -> int: bipush k; ior */ \
    X(IXOR_K2,         225)  /* [s1 k] int -> int: iconst k; ixor */ \
    X(IXOR_K3,         226)  /* [s1 k, u1] int -> int: bipush k; ixor */ \
    X(ISHL_K2,         227)  /* [s1 k] int -> int: iconst k; ishl */ \
    X(ISHL_K3,         228)  /* [s1 k, u1] int -> int: bipush k; ishl */ \
    X(ISHR_K2,         229)  /* [s1 k] int -> int: iconst k; ishr */ \
    X(ISHR_K3,         230)  /* [s1 k, u1] int -> int: bipush k; ishr */ \
    X(IUSHR_K2,        231)  /* [s1 k] int -> int: iconst k; iushr */ \
    X(IUSHR_K3,        232)  /* [s1 k, u1] int -> int: bipush k; iushr */ \
    X(IDIV_K2,         233)  /* [s1 k] int -> int: iconst k; idiv (k not 0 or -1) */ \
    X(IDIV_K3,         234)  /* [s1 k, u1] int -> int: bipush k; idiv */ \
    X(IREM_K2,         235)  /* [s1 k] int -> int: iconst k; irem (k not 0 or -1) */ \
    X(IREM_K3,         236)  /* [s1 k, u1] int -> int: bipush k; irem */ \
    X(IADD_L,          237)  /* [u1 idx] int -> int: iload_<idx>; iadd */ \
    X(ISUB_L,          238)  /* [u1 idx] int -> int: iload_<idx>; isub */ \
    X(IMUL_L,          239)  /* [u1 idx] int -> int: iload_<idx>; imul */ \
    X(IAND_L,          240)  /* [u1 idx] int -> int: iload_<idx>; iand */ \
    X(IOR_L,           241)  /* [u1 idx] int -> int: iload_<idx>; ior */ \
    X(IXOR_L,          242)  /* [u1 idx] int -> int: iload_<idx>; ixor */ \
    X(IF_LL_ICMPEQ,    243)  /* [u1 a, u1 b, n2 off] ->: iload_<a>; iload_<b>; if_icmpeq */ \
    X(IF_LL_ICMPNE,    244)  /* [u1 a, u1 b, n2 off] ->: iload_<a>; iload_<b>; if_icmpne */ \
    X(IF_LL_ICMPLT,    245)  /* [u1 a, u1 b, n2 off] ->: iload_<a>; iload_<b>; if_icmplt */ \
    X(IF_LL_ICMPGE,    246)  /* [u1 a, u1 b, n2 off] ->: iload_<a>; iload_<b>; if_icmpge */ \
    X(IF_LL_ICMPGT,    247)  /* [u1 a, u1 b, n2 off] ->: iload_<a>; iload_<b>; if_icmpgt */ \
    X(IF_LL_ICMPLE,    248)  /* [u1 a, u1 b, n2 off] ->: iload_<a>; iload_<b>; if_icmple */ \
    X(IADD_C,          249)  /* [u1 cp, u1] int -> int: ldc (Integer); iadd */ \
    X(IAND_C,          250)  /* [u1 cp, u1] int -> int: ldc (Integer); iand */ \
    X(IREM_C,          251)  /* [u1 cp, u1] int -> int: ldc (Integer, not 0 or -1); irem */ \
    X(ISTORE_KEEP,     252)  /* [u1 idx] int -> int: istore_<idx>; iload_<idx> */ \
    X(ALOAD_GETFIELD,  253)  /* [u1 idx, u2 cp] -> value: aload_<idx>; getfield (resolves) */ \
    X(ALOAD_GETFIELD_Q, 254) /* [u1 idx, n2 slot] -> value (one slot) */ \
    X(UNKNOWN,         255)  /* not an instruction: fatal (the loader's marker) */
// clang-format on

enum Opcode : uint8_t {
#define VT_OPCODE_ENUM(name, number) OP_##name = number,
    VT_OPCODE_LIST(VT_OPCODE_ENUM, VT_OPCODE_ENUM)
#undef VT_OPCODE_ENUM
};

// Bytes from kOpcodeCount up are no opcode; the loop dispatches them like OP_UNKNOWN.
constexpr int kOpcodeCount = OP_UNKNOWN + 1;

namespace opcode_detail {
#define VT_OPCODE_NUMBER(name, number) number,
constexpr int kNumbers[] = {VT_OPCODE_LIST(VT_OPCODE_NUMBER, VT_OPCODE_NUMBER)};
#undef VT_OPCODE_NUMBER
constexpr bool inOrder() {
    for (int i = 0; i < int(sizeof kNumbers / sizeof *kNumbers); i++)
        if (kNumbers[i] != i) return false;
    return true;
}
}  // namespace opcode_detail
// The dispatch table is built by position: the list must number its rows
// 0, 1, 2, ... without gaps.
static_assert(opcode_detail::inOrder(), "opcode list out of order");
static_assert(sizeof opcode_detail::kNumbers / sizeof(int) == kOpcodeCount, "opcode list has gaps");

}  // namespace vt
