// The bytecode interpreter: one dispatch loop over the integer, long and
// reference subset of the JVM instruction set.
//
// Frames live on the thread's value stack: locals, then the operand stack,
// then 8 slots of headroom. A call from bytecode to bytecode does not recurse
// on the host stack: the caller's registers are saved in the last slots of the
// caller's headroom (just below the callee's frame) and the loop goes on with
// the callee. Only natives that call back into Java (toString from println,
// <clinit> from `new`, ...) start a nested activation through VM::invoke.
//
// The loop trusts what the class loader's structure check guarantees (pool
// indices and tags, branch and switch targets, local indices, code bounds) and
// the operand types that verified bytecode has; it checks only what the JVM
// checks at run time (null references, array bounds, division by zero).
#include "Interpreter.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "GameHooks.h"
#include "Opcodes.h"

namespace vt {

namespace {

inline uint16_t u2(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
inline int16_t s2(const uint8_t* p) { return int16_t(u2(p)); }
inline int32_t s4(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}

// Two's-complement wrap-around without signed-overflow UB.
inline int32_t wrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
inline int32_t wrapSub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
inline int32_t wrapMul(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }
inline int64_t wrapAdd(int64_t a, int64_t b) { return int64_t(uint64_t(a) + uint64_t(b)); }
inline int64_t wrapSub(int64_t a, int64_t b) { return int64_t(uint64_t(a) - uint64_t(b)); }
inline int64_t wrapMul(int64_t a, int64_t b) { return int64_t(uint64_t(a) * uint64_t(b)); }

// Division as the JVM defines it: MIN / -1 is MIN and x % -1 is 0 (both
// overflow, i.e. trap, in C++).
template <class T>
inline T javaDiv(VM& vm, T a, T b) {
    if (b == 0) throwDivideByZero(vm);
    return b == -1 ? wrapSub(T(0), a) : a / b;
}
template <class T>
inline T javaRem(VM& vm, T a, T b) {
    if (b == 0) throwDivideByZero(vm);
    return b == -1 ? T(0) : a % b;
}

// The array operand of an array load or store, after the null and bounds
// checks (index compared unsigned, so negative indices fail too).
inline Array* checkedArray(VM& vm, Object* ref, int32_t index, Method* m, const uint8_t* code,
                           const uint8_t* pc) {
    Array* a = static_cast<Array*>(ref);
    if (!a) vm.npe();
    if (uint32_t(index) >= uint32_t(a->length)) aioobe(vm, m, int(pc - code), index, a->length);
    return a;
}

// The field slot a getfield or putfield names on `obj`, whatever its host
// class. Null raises NullPointerException; a slot the object lacks (code
// naming another class's field on it) stops the VM instead of reaching
// past the object.
inline Value& fieldOf(VM& vm, Object* obj, int32_t slot) {
    if (!obj) vm.npe();
    if (uint32_t(slot) >= obj->slotCount) fatalFieldSlot(obj, slot);
    return obj->slotData[slot];
}

// Switch operands start at the first 4-aligned offset after the opcode.
inline const uint8_t* switchOperands(const uint8_t* code, const uint8_t* pc) {
    return code + ((pc - code + 4) & ~intptr_t(3));
}

// lookupswitch: pairs in order, first equal key wins; a pair count with its
// sign bit set counts as none.
int32_t lookupswitchOffset(const uint8_t* p, int32_t key) {
    int32_t pairs = s4(p + 4);
    for (int32_t k = 0; k < pairs; k++) {
        if (s4(p + 8 + 8 * k) == key) return s4(p + 12 + 8 * k);
    }
    return s4(p);
}

// The wide forms: 16-bit local index (and 16-bit iinc constant), plus ret.
// Returns the next pc and operand stack top (by value, so that the loop's
// registers never have their address taken).
struct WideStep {
    const uint8_t* pc;
    Value* sp;
};
WideStep stepWide(Method* m, const uint8_t* code, const uint8_t* pc, Value* locals, Value* sp) {
    uint16_t idx = u2(pc + 2);
    switch (pc[1]) {
    case OP_ILOAD: case OP_ALOAD: *sp = locals[idx]; return {pc + 4, sp + 1};
    case OP_LLOAD: *sp = locals[idx]; return {pc + 4, sp + 2};
    case OP_ISTORE: case OP_ASTORE: locals[idx] = sp[-1]; return {pc + 4, sp - 1};
    case OP_LSTORE: locals[idx] = sp[-2]; return {pc + 4, sp - 2};
    case OP_IINC: locals[idx].i = wrapAdd(locals[idx].i, int32_t(s2(pc + 4))); return {pc + 6, sp};
    case OP_RET: {
        int64_t target = locals[idx].i;
        if (!m->isInstructionStart(target)) fatalBadRet(m, target);
        return {code + target, sp};
    }
    default: fatalWide(m, pc[1]);
    }
}

// Calls a native from bytecode: the arguments are the slots at `args`, which
// the call consumed; the result (if any) is pushed in their place. A host
// exception leaving the native becomes a Java one (or a fatal stop) here, so
// the caller's handlers see it. (Only std::exception is caught here, so
// that Java exceptions pass without a rethrow; anything else is caught where
// the activation began, VM::invoke.)
inline Value* callNative(VM& vm, Method* callee, Value* args) {
    Value res{};
    try {
        callee->native(vm, args, &res);
    } catch (const std::exception&) {
        raiseHostException(vm, callee);
    }
    *args = res;
    return args + callee->retSlots;
}

// Caller registers saved below a callee frame that runs in the same activation.
struct FrameLink {
    Method* m;
    const uint8_t* pc;   // the call instruction
    Value* sp;           // operand stack top with the arguments popped
    Value* locals;
};
constexpr int kLinkSlots = 4;
static_assert(sizeof(FrameLink) == kLinkSlots * sizeof(Value), "a link takes 4 headroom slots");

inline void saveLink(Value* calleeFrame, const FrameLink& link) {
    std::memcpy(calleeFrame - kLinkSlots, &link, sizeof link);
}
inline FrameLink loadLink(const Value* frame) {
    FrameLink link;
    std::memcpy(&link, frame - kLinkSlots, sizeof link);
    return link;
}

}  // namespace

void exec(VM& vm, Method* m, Value* frame, Value* result) {
    ThreadCtx& t = *tctx;
    Value* const stackData = t.stack.data();
    const size_t stackCap = t.stack.size();
    Value* const entry = frame;

    // Frame registers: method, code, pc (start of the executing instruction:
    // each case advances it last, so a throw sees the faulting instruction),
    // locals, first free operand slot, constant pool.
    const uint8_t* code = m->code.data();
    const uint8_t* pc = code;
    Value* locals = frame;
    Value* sp = frame + m->maxLocals;
    CPEntry* cp = m->owner->cp.data();

    for (;;) {
        try {
            for (;;) {
                // Set by the invoke cases before `goto call`: the target and the
                // argument slots the call site pops (receiver included). The
                // site's descriptor, not the callee's record, gives the count:
                // natives synthesised for built-in classes do not know whether
                // they are static.
                Method* callee;
                int nargs;
                Value ret;       // set by the return cases before `goto leave`
                switch (*pc) {
                case OP_NOP: pc += 1; break;
                case OP_ACONST_NULL: (sp++)->j = 0; pc += 1; break;
                case OP_ICONST_M1: case OP_ICONST_0: case OP_ICONST_1: case OP_ICONST_2:
                case OP_ICONST_3: case OP_ICONST_4: case OP_ICONST_5:
                    (sp++)->i = int32_t(*pc) - OP_ICONST_0; pc += 1; break;
                case OP_LCONST_0: case OP_LCONST_1: sp->j = *pc - OP_LCONST_0; sp += 2; pc += 1; break;
                case OP_BIPUSH: (sp++)->i = int8_t(pc[1]); pc += 2; break;
                case OP_SIPUSH: (sp++)->i = s2(pc + 1); pc += 3; break;
                case OP_LDC: case OP_LDC_W: {
                    uint16_t idx = *pc == OP_LDC ? pc[1] : u2(pc + 1);
                    const CPEntry& e = cp[idx];
                    if (e.tag == kCpInteger || e.tag == kCpFloat) sp->i = e.intValue;
                    else if (e.cachedString) sp->ref = e.cachedString;
                    else *sp = ldcValue(vm, m->owner, idx);
                    sp++; pc += *pc == OP_LDC ? 2 : 3; break;
                }
                case OP_LDC2_W: sp->j = cp[u2(pc + 1)].longValue; sp += 2; pc += 3; break;

                // -- locals --
                case OP_ILOAD: case OP_ALOAD: *sp++ = locals[pc[1]]; pc += 2; break;
                case OP_LLOAD: *sp = locals[pc[1]]; sp += 2; pc += 2; break;
                case OP_ILOAD_0: case OP_ILOAD_1: case OP_ILOAD_2: case OP_ILOAD_3:
                    *sp++ = locals[*pc - OP_ILOAD_0]; pc += 1; break;
                case OP_LLOAD_0: case OP_LLOAD_1: case OP_LLOAD_2: case OP_LLOAD_3:
                    *sp = locals[*pc - OP_LLOAD_0]; sp += 2; pc += 1; break;
                case OP_ALOAD_0: case OP_ALOAD_1: case OP_ALOAD_2: case OP_ALOAD_3:
                    *sp++ = locals[*pc - OP_ALOAD_0]; pc += 1; break;
                case OP_ISTORE: case OP_ASTORE: locals[pc[1]] = *--sp; pc += 2; break;
                case OP_LSTORE: sp -= 2; locals[pc[1]] = *sp; pc += 2; break;
                case OP_ISTORE_0: case OP_ISTORE_1: case OP_ISTORE_2: case OP_ISTORE_3:
                    locals[*pc - OP_ISTORE_0] = *--sp; pc += 1; break;
                case OP_LSTORE_0: case OP_LSTORE_1: case OP_LSTORE_2: case OP_LSTORE_3:
                    sp -= 2; locals[*pc - OP_LSTORE_0] = *sp; pc += 1; break;
                case OP_ASTORE_0: case OP_ASTORE_1: case OP_ASTORE_2: case OP_ASTORE_3:
                    locals[*pc - OP_ASTORE_0] = *--sp; pc += 1; break;
                case OP_IINC: locals[pc[1]].i = wrapAdd(locals[pc[1]].i, int32_t(int8_t(pc[2]))); pc += 3; break;
                case OP_WIDE: {
                    WideStep w = stepWide(m, code, pc, locals, sp);
                    pc = w.pc; sp = w.sp; break;
                }

                // -- arrays --
                case OP_IALOAD: {
                    Array* a = checkedArray(vm, sp[-2].ref, sp[-1].i, m, code, pc);
                    sp[-2].i = a->ints()[sp[-1].i]; sp -= 1; pc += 1; break;
                }
                case OP_LALOAD: {
                    Array* a = checkedArray(vm, sp[-2].ref, sp[-1].i, m, code, pc);
                    sp[-2].j = a->longs()[sp[-1].i]; pc += 1; break;
                }
                case OP_AALOAD: {
                    Array* a = checkedArray(vm, sp[-2].ref, sp[-1].i, m, code, pc);
                    sp[-2].ref = a->refs()[sp[-1].i]; sp -= 1; pc += 1; break;
                }
                case OP_BALOAD: {
                    Array* a = checkedArray(vm, sp[-2].ref, sp[-1].i, m, code, pc);
                    sp[-2].i = a->bytesData()[sp[-1].i]; sp -= 1; pc += 1; break;
                }
                case OP_CALOAD: {
                    Array* a = checkedArray(vm, sp[-2].ref, sp[-1].i, m, code, pc);
                    sp[-2].i = a->chars()[sp[-1].i]; sp -= 1; pc += 1; break;
                }
                case OP_SALOAD: {
                    Array* a = checkedArray(vm, sp[-2].ref, sp[-1].i, m, code, pc);
                    sp[-2].i = a->shorts()[sp[-1].i]; sp -= 1; pc += 1; break;
                }
                case OP_IASTORE: {
                    Array* a = checkedArray(vm, sp[-3].ref, sp[-2].i, m, code, pc);
                    a->ints()[sp[-2].i] = sp[-1].i; sp -= 3; pc += 1; break;
                }
                case OP_LASTORE: {
                    Array* a = checkedArray(vm, sp[-4].ref, sp[-3].i, m, code, pc);
                    a->longs()[sp[-3].i] = sp[-2].j; sp -= 4; pc += 1; break;
                }
                case OP_AASTORE: {
                    Array* a = checkedArray(vm, sp[-3].ref, sp[-2].i, m, code, pc);
                    a->refs()[sp[-2].i] = sp[-1].ref; sp -= 3; pc += 1; break;
                }
                case OP_BASTORE: {
                    Array* a = checkedArray(vm, sp[-3].ref, sp[-2].i, m, code, pc);
                    a->bytesData()[sp[-2].i] = int8_t(sp[-1].i); sp -= 3; pc += 1; break;
                }
                case OP_CASTORE: case OP_SASTORE: {
                    Array* a = checkedArray(vm, sp[-3].ref, sp[-2].i, m, code, pc);
                    a->chars()[sp[-2].i] = uint16_t(sp[-1].i); sp -= 3; pc += 1; break;
                }
                case OP_ARRAYLENGTH:
                    if (!sp[-1].ref) vm.npe();
                    sp[-1].i = static_cast<Array*>(sp[-1].ref)->length; pc += 1; break;
                case OP_NEWARRAY: {
                    char type = newarrayElemType(pc[1]);
                    vm.maybeGC();
                    sp[-1].ref = vm.newArray(type, sp[-1].i); pc += 2; break;
                }
                case OP_ANEWARRAY:
                    vm.maybeGC();
                    sp[-1].ref = vm.newRefArray(sp[-1].i); pc += 3; break;
                case OP_MULTIANEWARRAY: {
                    const CPEntry& c = cp[u2(pc + 1)];
                    int dims = pc[3];
                    sp -= dims;
                    sp->ref = newMultiArray(vm, cp[c.index1].utf8, sp, dims);
                    sp++; pc += 4; break;
                }

                // -- raw stack manipulation --
                case OP_POP: sp -= 1; pc += 1; break;
                case OP_POP2: sp -= 2; pc += 1; break;
                case OP_DUP: sp[0] = sp[-1]; sp += 1; pc += 1; break;
                case OP_DUP_X1: sp[0] = sp[-1]; sp[-1] = sp[-2]; sp[-2] = sp[0]; sp += 1; pc += 1; break;
                case OP_DUP_X2:
                    sp[0] = sp[-1]; sp[-1] = sp[-2]; sp[-2] = sp[-3]; sp[-3] = sp[0]; sp += 1; pc += 1; break;
                case OP_DUP2: sp[0] = sp[-2]; sp[1] = sp[-1]; sp += 2; pc += 1; break;
                case OP_DUP2_X1:
                    sp[1] = sp[-1]; sp[0] = sp[-2]; sp[-1] = sp[-3]; sp[-2] = sp[1]; sp[-3] = sp[0];
                    sp += 2; pc += 1; break;
                case OP_DUP2_X2:
                    sp[1] = sp[-1]; sp[0] = sp[-2]; sp[-1] = sp[-3]; sp[-2] = sp[-4]; sp[-3] = sp[1];
                    sp[-4] = sp[0]; sp += 2; pc += 1; break;
                case OP_SWAP: std::swap(sp[-1], sp[-2]); pc += 1; break;

                // -- int arithmetic (32-bit wrap-around, shift counts masked) --
                case OP_IADD: sp[-2].i = wrapAdd(sp[-2].i, sp[-1].i); sp -= 1; pc += 1; break;
                case OP_ISUB: sp[-2].i = wrapSub(sp[-2].i, sp[-1].i); sp -= 1; pc += 1; break;
                case OP_IMUL: sp[-2].i = wrapMul(sp[-2].i, sp[-1].i); sp -= 1; pc += 1; break;
                case OP_IDIV: sp[-2].i = javaDiv(vm, sp[-2].i, sp[-1].i); sp -= 1; pc += 1; break;
                case OP_IREM: sp[-2].i = javaRem(vm, sp[-2].i, sp[-1].i); sp -= 1; pc += 1; break;
                case OP_INEG: sp[-1].i = wrapSub(0, sp[-1].i); pc += 1; break;
                case OP_ISHL: sp[-2].i = int32_t(uint32_t(sp[-2].i) << (sp[-1].i & 31)); sp -= 1; pc += 1; break;
                case OP_ISHR: sp[-2].i = sp[-2].i >> (sp[-1].i & 31); sp -= 1; pc += 1; break;
                case OP_IUSHR: sp[-2].i = int32_t(uint32_t(sp[-2].i) >> (sp[-1].i & 31)); sp -= 1; pc += 1; break;
                case OP_IAND: sp[-2].i &= sp[-1].i; sp -= 1; pc += 1; break;
                case OP_IOR: sp[-2].i |= sp[-1].i; sp -= 1; pc += 1; break;
                case OP_IXOR: sp[-2].i ^= sp[-1].i; sp -= 1; pc += 1; break;

                // -- long arithmetic (values in the first slot of each pair) --
                case OP_LADD: sp[-4].j = wrapAdd(sp[-4].j, sp[-2].j); sp -= 2; pc += 1; break;
                case OP_LSUB: sp[-4].j = wrapSub(sp[-4].j, sp[-2].j); sp -= 2; pc += 1; break;
                case OP_LMUL: sp[-4].j = wrapMul(sp[-4].j, sp[-2].j); sp -= 2; pc += 1; break;
                case OP_LDIV: sp[-4].j = javaDiv(vm, sp[-4].j, sp[-2].j); sp -= 2; pc += 1; break;
                case OP_LREM: sp[-4].j = javaRem(vm, sp[-4].j, sp[-2].j); sp -= 2; pc += 1; break;
                case OP_LNEG: sp[-2].j = wrapSub(int64_t(0), sp[-2].j); pc += 1; break;
                case OP_LSHL: sp[-3].j = int64_t(uint64_t(sp[-3].j) << (sp[-1].i & 63)); sp -= 1; pc += 1; break;
                case OP_LSHR: sp[-3].j = sp[-3].j >> (sp[-1].i & 63); sp -= 1; pc += 1; break;
                case OP_LUSHR: sp[-3].j = int64_t(uint64_t(sp[-3].j) >> (sp[-1].i & 63)); sp -= 1; pc += 1; break;
                case OP_LAND: sp[-4].j &= sp[-2].j; sp -= 2; pc += 1; break;
                case OP_LOR: sp[-4].j |= sp[-2].j; sp -= 2; pc += 1; break;
                case OP_LXOR: sp[-4].j ^= sp[-2].j; sp -= 2; pc += 1; break;
                case OP_LCMP: {
                    int64_t a = sp[-4].j, b = sp[-2].j;
                    sp[-4].i = a < b ? -1 : (a > b ? 1 : 0); sp -= 3; pc += 1; break;
                }

                // -- conversions --
                case OP_I2L: sp[-1].j = sp[-1].i; sp += 1; pc += 1; break;
                case OP_L2I: sp[-2].i = int32_t(sp[-2].j); sp -= 1; pc += 1; break;
                case OP_I2B: sp[-1].i = int8_t(sp[-1].i); pc += 1; break;
                case OP_I2C: sp[-1].i = uint16_t(sp[-1].i); pc += 1; break;
                case OP_I2S: sp[-1].i = int16_t(sp[-1].i); pc += 1; break;

                // -- branches (offsets relative to the branch instruction) --
                case OP_IFEQ: pc += (--sp)->i == 0 ? s2(pc + 1) : 3; break;
                case OP_IFNE: pc += (--sp)->i != 0 ? s2(pc + 1) : 3; break;
                case OP_IFLT: pc += (--sp)->i < 0 ? s2(pc + 1) : 3; break;
                case OP_IFGE: pc += (--sp)->i >= 0 ? s2(pc + 1) : 3; break;
                case OP_IFGT: pc += (--sp)->i > 0 ? s2(pc + 1) : 3; break;
                case OP_IFLE: pc += (--sp)->i <= 0 ? s2(pc + 1) : 3; break;
                case OP_IF_ICMPEQ: sp -= 2; pc += sp[0].i == sp[1].i ? s2(pc + 1) : 3; break;
                case OP_IF_ICMPNE: sp -= 2; pc += sp[0].i != sp[1].i ? s2(pc + 1) : 3; break;
                case OP_IF_ICMPLT: sp -= 2; pc += sp[0].i < sp[1].i ? s2(pc + 1) : 3; break;
                case OP_IF_ICMPGE: sp -= 2; pc += sp[0].i >= sp[1].i ? s2(pc + 1) : 3; break;
                case OP_IF_ICMPGT: sp -= 2; pc += sp[0].i > sp[1].i ? s2(pc + 1) : 3; break;
                case OP_IF_ICMPLE: sp -= 2; pc += sp[0].i <= sp[1].i ? s2(pc + 1) : 3; break;
                case OP_IF_ACMPEQ: sp -= 2; pc += sp[0].j == sp[1].j ? s2(pc + 1) : 3; break;
                case OP_IF_ACMPNE: sp -= 2; pc += sp[0].j != sp[1].j ? s2(pc + 1) : 3; break;
                case OP_IFNULL: pc += (--sp)->j == 0 ? s2(pc + 1) : 3; break;
                case OP_IFNONNULL: pc += (--sp)->j != 0 ? s2(pc + 1) : 3; break;
                case OP_GOTO: pc += s2(pc + 1); break;
                case OP_GOTO_W: pc += s4(pc + 1); break;
                case OP_TABLESWITCH: {
                    const uint8_t* p = switchOperands(code, pc);
                    int32_t key = (--sp)->i, low = s4(p + 4), high = s4(p + 8);
                    pc += key >= low && key <= high ? s4(p + 12 + 4 * (int64_t(key) - low)) : s4(p);
                    break;
                }
                case OP_LOOKUPSWITCH: pc += lookupswitchOffset(switchOperands(code, pc), (--sp)->i); break;

                // -- fields --
                case OP_GETSTATIC: {
                    CPEntry& e = cp[u2(pc + 1)];
                    if (Value* s = e.staticSlot) {
                        *sp = *s;
                    } else {
                        Value* slot = staticSlotSlow(vm, m->owner, e);
                        *sp = e.hook ? hookedGetStatic(vm, e, slot, m, int(pc - code)) : *slot;
                    }
                    sp += 1 + e.fieldWide; pc += 3; break;
                }
                case OP_PUTSTATIC: {
                    CPEntry& e = cp[u2(pc + 1)];
                    Value* s = e.staticSlot ? e.staticSlot : staticSlotSlow(vm, m->owner, e);
                    sp -= 1 + e.fieldWide;
                    *s = e.hook ? hookedPutStatic(e, *sp) : *sp;
                    pc += 3; break;
                }
                case OP_GETFIELD: {
                    CPEntry& e = cp[u2(pc + 1)];
                    if (!e.resolved) resolveFieldRef(vm, m->owner, e);
                    sp[-1] = fieldOf(vm, sp[-1].ref, e.fieldSlot);
                    sp += e.fieldWide; pc += 3; break;
                }
                case OP_PUTFIELD: {
                    CPEntry& e = cp[u2(pc + 1)];
                    if (!e.resolved) resolveFieldRef(vm, m->owner, e);
                    sp -= 2 + e.fieldWide;
                    fieldOf(vm, sp[0].ref, e.fieldSlot) = sp[1];
                    pc += 3; break;
                }

                // -- calls --
                case OP_INVOKEVIRTUAL: case OP_INVOKEINTERFACE: {
                    CPEntry& e = cp[u2(pc + 1)];
                    if (!e.resolved) resolveMethodRef(vm, m->owner, e);
                    nargs = e.argSlots + 1;
                    sp -= nargs;
                    Object* receiver = sp->ref;
                    if (!receiver) vm.npe();
                    callee = receiver->cls == e.cacheClass ? e.cacheMethod : virtualTarget(vm, e, receiver);
                    if (!callee->native) goto call;
                    sp = callNative(vm, callee, sp); pc += *pc == OP_INVOKEINTERFACE ? 5 : 3; break;
                }
                case OP_INVOKESPECIAL: {
                    CPEntry& e = cp[u2(pc + 1)];
                    callee = e.cachedMethod ? e.cachedMethod : specialTarget(vm, m->owner, e);
                    nargs = e.argSlots + 1;
                    sp -= nargs;
                    if (!sp->ref) vm.npe();
                    if (!callee->native) goto call;
                    sp = callNative(vm, callee, sp); pc += 3; break;
                }
                case OP_INVOKESTATIC: {
                    CPEntry& e = cp[u2(pc + 1)];
                    callee = e.cachedMethod ? e.cachedMethod : staticTarget(vm, m->owner, e);
                    if (callee->owner->initState != 2) vm.initClass(callee->owner);
                    nargs = e.argSlots;
                    sp -= nargs;
                    if (!callee->native) goto call;
                    sp = callNative(vm, callee, sp); pc += 3; break;
                }
                case OP_IRETURN: case OP_ARETURN: ret = sp[-1]; goto leave;
                case OP_LRETURN: ret = sp[-2]; goto leave;
                case OP_RETURN: ret.j = 0; goto leave;

                // -- objects --
                case OP_NEW: {
                    ClassInfo* c = cp[u2(pc + 1)].cachedClass;
                    if (!c) c = resolveClassRef(vm, m->owner, u2(pc + 1));
                    vm.maybeGC();
                    Object* obj = vm.newObject(c);
                    (sp++)->ref = obj; pc += 3; break;
                }
                case OP_CHECKCAST: {
                    Object* obj = sp[-1].ref;
                    if (obj) {
                        ClassInfo* c = cp[u2(pc + 1)].cachedClass;
                        if (!c) c = resolveClassRef(vm, m->owner, u2(pc + 1));
                        if (obj->cls != c && !isInstanceForCast(vm, obj, c)) throwClassCast(vm, obj);
                    }
                    pc += 3; break;
                }
                case OP_INSTANCEOF: {
                    Object* obj = sp[-1].ref;
                    ClassInfo* c = cp[u2(pc + 1)].cachedClass;
                    if (obj && !c) c = resolveClassRef(vm, m->owner, u2(pc + 1));
                    sp[-1].j = obj && (obj->cls == c || isInstanceForCast(vm, obj, c)); pc += 3; break;
                }
                case OP_ATHROW:
                    if (!sp[-1].ref) vm.npe();
                    throw JavaThrow{sp[-1].ref};
                case OP_MONITORENTER: vm.monitorEnter(sp[-1].ref); sp -= 1; pc += 1; break;
                case OP_MONITOREXIT: vm.monitorExit(sp[-1].ref); sp -= 1; pc += 1; break;

                default: fatalUnsupported(m, *pc, int(pc - code));
                }
                continue;

            call: {
                // Enter `callee` (bytecode) with the arguments at `sp`, in this activation.
                size_t base = size_t(locals - stackData) + size_t(m->frameSlots);
                if (base + size_t(callee->frameSlots) >= stackCap) throwStackOverflow(vm);
                Value* nf = stackData + base;
                Value* frameData = nf + callee->frameSlots - 8;  // locals and operand stack
                std::copy(sp, sp + nargs, nf);
                std::fill(std::min(nf + nargs, frameData), frameData, Value{});
                saveLink(nf, FrameLink{m, pc, sp, locals});
                t.sp = base + size_t(callee->frameSlots);
                if (callee->hook == kMethodHookBsF) resetScreenClipForBsF();
                m = callee; code = m->code.data(); pc = code; cp = m->owner->cp.data();
                locals = nf; sp = nf + m->maxLocals;
                continue;
            }

            leave: {
                // Return `ret` (m->retSlots slots) to the caller.
                if (locals == entry) { *result = ret; return; }
                int retSlots = m->retSlots;
                FrameLink link = loadLink(locals);
                t.sp = size_t(locals - stackData);
                m = link.m; code = m->code.data(); cp = m->owner->cp.data();
                pc = link.pc + (*link.pc == OP_INVOKEINTERFACE ? 5 : 3);
                locals = link.locals; sp = link.sp;
                *sp = ret; sp += retSlots;
                continue;
            }
            }
        } catch (JavaThrow& thrown) {
            // Search this frame's handlers, then each caller's in this
            // activation; without a match the exception leaves exec.
            for (;;) {
                int32_t handler = findHandler(vm, m, int(pc - code), thrown.ex);
                if (handler >= 0) {
                    sp = locals + m->maxLocals;
                    (sp++)->ref = thrown.ex;
                    pc = code + handler;
                    break;
                }
                if (locals == entry) throw;
                FrameLink link = loadLink(locals);
                t.sp = size_t(locals - stackData);
                m = link.m; code = m->code.data(); cp = m->owner->cp.data();
                pc = link.pc; locals = link.locals; sp = link.sp;
            }
        }
    }
}

}  // namespace vt
