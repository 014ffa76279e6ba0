// The bytecode interpreter: one dispatch loop over the integer, long and
// reference subset of the JVM instruction set.
//
// Frames live on the thread's value stack (layout in Interpreter.h). A call
// from bytecode to bytecode does not recurse on the host stack: the callee's
// locals begin at the arguments on the caller's operand stack, the caller's
// registers are saved in a link right after the callee's locals, and the loop
// goes on with the callee. Only natives that call back into Java (toString
// from println, <clinit> from `new`, ...) start a nested activation through
// VM::invoke.
//
// Instructions that name the constant pool run in their JVM form once: it
// resolves the entry and rewrites the instruction into its quick form
// (Opcodes.h), which trusts the entry's caches and reads its operand in host
// byte order. Short runs of instructions (a constant or local as the
// right operand, compare-and-branch over two locals, aload; getfield) arrive
// already fused into one instruction by the loader (Fuse.cpp).
//
// The loop trusts what the class loader's structure check guarantees (pool
// indices and tags, branch and switch targets, local indices, code bounds) and
// the operand types that verified bytecode has; it checks only what the JVM
// checks at run time (null references, array bounds, division by zero).
//
// Int results are written as whole slots (`j`, sign-extended), though readers
// of an int look only at `i`: values move between slots as whole slots
// (istore, dup, arguments), and the CPU forwards a store to a later load only
// when the load lies within what the store wrote; a 64-bit copy of a slot
// just written by a 32-bit store stalls.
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

// Division by a non-zero divisor as the JVM defines it: MIN / -1 is MIN and
// x % -1 is 0 (both overflow, i.e. trap, in C++).
template <class T>
inline T javaDiv(T a, T b) {
    return b == -1 ? wrapSub(T(0), a) : a / b;
}
template <class T>
inline T javaRem(T a, T b) {
    return b == -1 ? T(0) : a % b;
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
    case OP_IINC: locals[idx].j = wrapAdd(locals[idx].i, int32_t(s2(pc + 4))); return {pc + 6, sp};
    case OP_RET: {
        int64_t target = locals[idx].i;
        if (!m->isInstructionStart(target)) fatalBadRet(m, target);
        return {code + target, sp};
    }
    default: fatalWide(m, pc[1]);
    }
}

// Caller registers saved in a callee frame that runs in the same activation,
// between the callee's locals and its operand stack.
struct FrameLink {
    Method* m;
    const uint8_t* retPc;  // the instruction after the call
    Value* locals;
};
static_assert(sizeof(FrameLink) == kLinkSlots * sizeof(Value), "a link takes kLinkSlots slots");

inline void saveLink(Value* at, const FrameLink& link) { std::memcpy(at, &link, sizeof link); }
inline FrameLink loadLink(const Value* at) {
    FrameLink link;
    std::memcpy(&link, at, sizeof link);
    return link;
}

// An operand in host byte order, as the quick forms carry it.
inline uint16_t n2(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The array of an array load or store passes the null and bounds checks
// (index compared unsigned, so negative indices fail too).
inline bool inBounds(const Array* a, int32_t index) { return a && uint32_t(index) < uint32_t(a->length); }

// The allocation instructions' collection check. The collector scans this
// thread's stack only up to the operand-stack top meanwhile, so that dead
// slots above it (arguments and frames of finished calls) keep nothing alive.
inline void collectBelow(VM& vm, ThreadCtx& t, Value* top, size_t frameEnd) {
    t.sp = size_t(top - t.stack.data());
    vm.maybeGC();
    t.sp = frameEnd;
}

// The field slot a getfield or putfield names on `obj` (not null), whatever
// its host class. A slot the object lacks (code naming another class's field
// on it) stops the VM instead of reaching past the object.
inline Value& fieldOf(Object* obj, uint32_t slot) {
    if (slot >= obj->slotCount) fatalFieldSlot(obj, int32_t(slot));
    return obj->slotData[slot];
}

}  // namespace


// Dispatch: with GCC and Clang each handler ends by jumping through a table of
// label addresses indexed by the next opcode (one indirect jump per handler,
// which the branch predictor learns per handler); elsewhere the same handlers
// are the cases of one switch (also with VT_SWITCH_DISPATCH defined, for
// comparison). Both are generated from VT_OPCODE_LIST.
#if defined(__GNUC__) && !defined(VT_SWITCH_DISPATCH)
#define VT_THREADED 1
#define CASE(name) L_##name
#define DISPATCH() goto* kLabels[*pc]
#else
#define VT_THREADED 0
#define CASE(name) case OP_##name
#define DISPATCH() goto dispatch
#endif
// Advances past the current instruction and runs the next one.
#define NEXT(length) \
    do { \
        pc += (length); \
        DISPATCH(); \
    } while (0)
// Raises the Java exception `ex` at the current instruction, without a C++
// throw while a handler lies in this activation.
#define RAISE(ex) \
    do { \
        thrown = (ex); \
        goto throwing; \
    } while (0)

void exec(VM& vm, Method* m, Value* frame, Value* result) {
#if VT_THREADED
#define VT_LABEL(name, number) &&L_##name,
#define VT_UNSUPPORTED_LABEL(name, number) &&L_UNSUPPORTED,
    // The list takes every byte value: OP_UNKNOWN is 255.
    static const void* const kLabels[] = {
        VT_OPCODE_LIST(VT_LABEL, VT_UNSUPPORTED_LABEL)
    };
    static_assert(sizeof kLabels / sizeof *kLabels == 256, "one dispatch target per byte value");
#undef VT_LABEL
#undef VT_UNSUPPORTED_LABEL
#endif

    ThreadCtx& t = *tctx;
    Value* const stackData = t.stack.data();
    Value* const stackEnd = stackData + t.stack.size();
    Value* const entry = frame;

    // Frame registers: method, code, pc (start of the executing instruction:
    // each handler advances it last, so a raise sees the faulting
    // instruction), locals, first free operand slot, constant pool.
    const uint8_t* code = m->code.data();
    const uint8_t* pc = code;
    Value* locals = frame;
    Value* sp = frame + m->maxLocals + kLinkSlots;
    CPEntry* cp = m->owner->cp.data();

    // The end of the current frame: tctx->sp while bytecode of this frame
    // runs, so that the collector scans it and nested activations start
    // above it.
#define FRAME_END() (size_t(locals - stackData) + size_t(m->frameSlots))

    Object* thrown = nullptr;   // the exception being raised (RAISE, throwing)
    Object* caught = nullptr;   // a JavaThrow caught from a native or nested call
    for (;;) {
        try {
            // Set by the invoke handlers before `goto invoke`: the target and
            // the argument slots the call site pops (receiver included). The
            // site's descriptor, not the callee's record, gives the count:
            // natives synthesised for built-in classes do not know whether
            // they are static.
            Method* callee;
            int nargs;
            const uint8_t* retPc;  // where the caller goes on after a call
            Value ret;  // set by the return handlers before `goto leave`

            if (caught) {
                thrown = caught;
                caught = nullptr;
                goto throwing;
            }
#if VT_THREADED
            DISPATCH();
            {
#else
        dispatch:
            switch (*pc) {
            default:
#endif
            CASE(UNKNOWN): fatalUnknownOpcode(m, int(pc - code));
#if VT_THREADED
            L_UNSUPPORTED:
#else
#define VT_IGNORE(name, number)
#define VT_UNSUPPORTED_CASE(name, number) case OP_##name:
            VT_OPCODE_LIST(VT_IGNORE, VT_UNSUPPORTED_CASE)
#undef VT_IGNORE
#undef VT_UNSUPPORTED_CASE
#endif
                fatalUnsupported(m, *pc, int(pc - code));

            // -- constants --
            CASE(NOP): NEXT(1);
            CASE(ACONST_NULL): (sp++)->j = 0; NEXT(1);
            // Short forms (here and for locals) get a handler per operand, so
            // that none has to read its opcode again.
            CASE(ICONST_M1): (sp++)->j = -1; NEXT(1);
            CASE(ICONST_0): (sp++)->j = 0; NEXT(1);
            CASE(ICONST_1): (sp++)->j = 1; NEXT(1);
            CASE(ICONST_2): (sp++)->j = 2; NEXT(1);
            CASE(ICONST_3): (sp++)->j = 3; NEXT(1);
            CASE(ICONST_4): (sp++)->j = 4; NEXT(1);
            CASE(ICONST_5): (sp++)->j = 5; NEXT(1);
            CASE(LCONST_0): CASE(LCONST_1): sp->j = *pc - OP_LCONST_0; sp += 2; NEXT(1);
            CASE(BIPUSH): (sp++)->j = int8_t(pc[1]); NEXT(2);
            CASE(SIPUSH): (sp++)->j = s2(pc + 1); NEXT(3);
            CASE(LDC): CASE(LDC_W): {
                uint16_t idx = *pc == OP_LDC ? pc[1] : u2(pc + 1);
                cp[idx].constant = ldcValue(vm, m->owner, idx);
                if (*pc == OP_LDC) quicken(pc, OP_LDC_Q);
                else quicken(pc, OP_LDC_W_Q, idx);
                DISPATCH();
            }
            CASE(LDC_Q): *sp++ = cp[pc[1]].constant; NEXT(2);
            CASE(LDC_W_Q): *sp++ = cp[n2(pc + 1)].constant; NEXT(3);
            CASE(LDC2_W): quicken(pc, OP_LDC2_W_Q, u2(pc + 1)); DISPATCH();
            CASE(LDC2_W_Q): sp->j = cp[n2(pc + 1)].longValue; sp += 2; NEXT(3);

            // -- locals --
            CASE(ILOAD): CASE(ALOAD): *sp++ = locals[pc[1]]; NEXT(2);
            CASE(LLOAD): *sp = locals[pc[1]]; sp += 2; NEXT(2);
            CASE(ILOAD_0): CASE(ALOAD_0): *sp++ = locals[0]; NEXT(1);
            CASE(ILOAD_1): CASE(ALOAD_1): *sp++ = locals[1]; NEXT(1);
            CASE(ILOAD_2): CASE(ALOAD_2): *sp++ = locals[2]; NEXT(1);
            CASE(ILOAD_3): CASE(ALOAD_3): *sp++ = locals[3]; NEXT(1);
            CASE(LLOAD_0): CASE(LLOAD_1): CASE(LLOAD_2): CASE(LLOAD_3):
                *sp = locals[*pc - OP_LLOAD_0]; sp += 2; NEXT(1);
            CASE(ISTORE): CASE(ASTORE): locals[pc[1]] = *--sp; NEXT(2);
            CASE(LSTORE): sp -= 2; locals[pc[1]] = *sp; NEXT(2);
            CASE(ISTORE_0): CASE(ASTORE_0): locals[0] = *--sp; NEXT(1);
            CASE(ISTORE_1): CASE(ASTORE_1): locals[1] = *--sp; NEXT(1);
            CASE(ISTORE_2): CASE(ASTORE_2): locals[2] = *--sp; NEXT(1);
            CASE(ISTORE_3): CASE(ASTORE_3): locals[3] = *--sp; NEXT(1);
            CASE(LSTORE_0): CASE(LSTORE_1): CASE(LSTORE_2): CASE(LSTORE_3):
                sp -= 2; locals[*pc - OP_LSTORE_0] = *sp; NEXT(1);
            CASE(IINC): locals[pc[1]].j = wrapAdd(locals[pc[1]].i, int32_t(int8_t(pc[2]))); NEXT(3);
            CASE(WIDE): {
                WideStep w = stepWide(m, code, pc, locals, sp);
                pc = w.pc; sp = w.sp; DISPATCH();
            }

            // -- arrays (sp[-2] or sp[-3] the array, then the index) --
            CASE(IALOAD): {
                Array* a = static_cast<Array*>(sp[-2].ref);
                if (!inBounds(a, sp[-1].i)) RAISE(arrayFault(vm, a, sp[-1].i, m, int(pc - code)));
                sp[-2].j = a->ints()[sp[-1].i]; sp -= 1; NEXT(1);
            }
            CASE(LALOAD): {
                Array* a = static_cast<Array*>(sp[-2].ref);
                if (!inBounds(a, sp[-1].i)) RAISE(arrayFault(vm, a, sp[-1].i, m, int(pc - code)));
                sp[-2].j = a->longs()[sp[-1].i]; NEXT(1);
            }
            CASE(AALOAD): {
                Array* a = static_cast<Array*>(sp[-2].ref);
                if (!inBounds(a, sp[-1].i)) RAISE(arrayFault(vm, a, sp[-1].i, m, int(pc - code)));
                sp[-2].ref = a->refs()[sp[-1].i]; sp -= 1; NEXT(1);
            }
            CASE(BALOAD): {
                Array* a = static_cast<Array*>(sp[-2].ref);
                if (!inBounds(a, sp[-1].i)) RAISE(arrayFault(vm, a, sp[-1].i, m, int(pc - code)));
                sp[-2].j = a->bytesData()[sp[-1].i]; sp -= 1; NEXT(1);
            }
            CASE(CALOAD): {
                Array* a = static_cast<Array*>(sp[-2].ref);
                if (!inBounds(a, sp[-1].i)) RAISE(arrayFault(vm, a, sp[-1].i, m, int(pc - code)));
                sp[-2].j = a->chars()[sp[-1].i]; sp -= 1; NEXT(1);
            }
            CASE(SALOAD): {
                Array* a = static_cast<Array*>(sp[-2].ref);
                if (!inBounds(a, sp[-1].i)) RAISE(arrayFault(vm, a, sp[-1].i, m, int(pc - code)));
                sp[-2].j = a->shorts()[sp[-1].i]; sp -= 1; NEXT(1);
            }
            CASE(IASTORE): {
                Array* a = static_cast<Array*>(sp[-3].ref);
                if (!inBounds(a, sp[-2].i)) RAISE(arrayFault(vm, a, sp[-2].i, m, int(pc - code)));
                a->ints()[sp[-2].i] = sp[-1].i; sp -= 3; NEXT(1);
            }
            CASE(LASTORE): {
                Array* a = static_cast<Array*>(sp[-4].ref);
                if (!inBounds(a, sp[-3].i)) RAISE(arrayFault(vm, a, sp[-3].i, m, int(pc - code)));
                a->longs()[sp[-3].i] = sp[-2].j; sp -= 4; NEXT(1);
            }
            CASE(AASTORE): {
                Array* a = static_cast<Array*>(sp[-3].ref);
                if (!inBounds(a, sp[-2].i)) RAISE(arrayFault(vm, a, sp[-2].i, m, int(pc - code)));
                a->refs()[sp[-2].i] = sp[-1].ref; sp -= 3; NEXT(1);
            }
            CASE(BASTORE): {
                Array* a = static_cast<Array*>(sp[-3].ref);
                if (!inBounds(a, sp[-2].i)) RAISE(arrayFault(vm, a, sp[-2].i, m, int(pc - code)));
                a->bytesData()[sp[-2].i] = int8_t(sp[-1].i); sp -= 3; NEXT(1);
            }
            CASE(CASTORE): CASE(SASTORE): {
                Array* a = static_cast<Array*>(sp[-3].ref);
                if (!inBounds(a, sp[-2].i)) RAISE(arrayFault(vm, a, sp[-2].i, m, int(pc - code)));
                a->chars()[sp[-2].i] = uint16_t(sp[-1].i); sp -= 3; NEXT(1);
            }
            CASE(ARRAYLENGTH):
                if (!sp[-1].ref) RAISE(newNpe(vm));
                sp[-1].j = static_cast<Array*>(sp[-1].ref)->length; NEXT(1);
            CASE(NEWARRAY): {
                char type = newarrayElemType(pc[1]);
                collectBelow(vm, t, sp, FRAME_END());
                sp[-1].ref = vm.newArray(type, sp[-1].i); NEXT(2);
            }
            CASE(ANEWARRAY):
                collectBelow(vm, t, sp, FRAME_END());
                sp[-1].ref = vm.newRefArray(sp[-1].i); NEXT(3);
            CASE(MULTIANEWARRAY): {
                const CPEntry& c = cp[u2(pc + 1)];
                int dims = pc[3];
                sp -= dims;
                sp->ref = newMultiArray(vm, cp[c.index1].utf8, sp, dims);
                sp++; NEXT(4);
            }

            // -- raw stack manipulation --
            CASE(POP): sp -= 1; NEXT(1);
            CASE(POP2): sp -= 2; NEXT(1);
            CASE(DUP): sp[0] = sp[-1]; sp += 1; NEXT(1);
            CASE(DUP_X1): sp[0] = sp[-1]; sp[-1] = sp[-2]; sp[-2] = sp[0]; sp += 1; NEXT(1);
            CASE(DUP_X2): sp[0] = sp[-1]; sp[-1] = sp[-2]; sp[-2] = sp[-3]; sp[-3] = sp[0]; sp += 1; NEXT(1);
            CASE(DUP2): sp[0] = sp[-2]; sp[1] = sp[-1]; sp += 2; NEXT(1);
            CASE(DUP2_X1):
                sp[1] = sp[-1]; sp[0] = sp[-2]; sp[-1] = sp[-3]; sp[-2] = sp[1]; sp[-3] = sp[0];
                sp += 2; NEXT(1);
            CASE(DUP2_X2):
                sp[1] = sp[-1]; sp[0] = sp[-2]; sp[-1] = sp[-3]; sp[-2] = sp[-4]; sp[-3] = sp[1];
                sp[-4] = sp[0]; sp += 2; NEXT(1);
            CASE(SWAP): std::swap(sp[-1], sp[-2]); NEXT(1);

            // -- int arithmetic (32-bit wrap-around, shift counts masked) --
            CASE(IADD): sp[-2].j = wrapAdd(sp[-2].i, sp[-1].i); sp -= 1; NEXT(1);
            CASE(ISUB): sp[-2].j = wrapSub(sp[-2].i, sp[-1].i); sp -= 1; NEXT(1);
            CASE(IMUL): sp[-2].j = wrapMul(sp[-2].i, sp[-1].i); sp -= 1; NEXT(1);
            // One unsigned compare sends divisors 0 and -1 off the common path.
            CASE(IDIV):
                if (uint32_t(sp[-1].i) + 1 <= 1) {
                    if (sp[-1].i == 0) RAISE(newDivideByZero(vm));
                    sp[-2].j = wrapSub(0, sp[-2].i);
                } else {
                    sp[-2].j = sp[-2].i / sp[-1].i;
                }
                sp -= 1; NEXT(1);
            CASE(IREM):
                if (uint32_t(sp[-1].i) + 1 <= 1) {
                    if (sp[-1].i == 0) RAISE(newDivideByZero(vm));
                    sp[-2].j = 0;
                } else {
                    sp[-2].j = sp[-2].i % sp[-1].i;
                }
                sp -= 1; NEXT(1);
            CASE(INEG): sp[-1].j = wrapSub(0, sp[-1].i); NEXT(1);
            CASE(ISHL): sp[-2].j = int32_t(uint32_t(sp[-2].i) << (sp[-1].i & 31)); sp -= 1; NEXT(1);
            CASE(ISHR): sp[-2].j = sp[-2].i >> (sp[-1].i & 31); sp -= 1; NEXT(1);
            CASE(IUSHR): sp[-2].j = int32_t(uint32_t(sp[-2].i) >> (sp[-1].i & 31)); sp -= 1; NEXT(1);
            CASE(IAND): sp[-2].j = sp[-2].i & sp[-1].i; sp -= 1; NEXT(1);
            CASE(IOR): sp[-2].j = sp[-2].i | sp[-1].i; sp -= 1; NEXT(1);
            CASE(IXOR): sp[-2].j = sp[-2].i ^ sp[-1].i; sp -= 1; NEXT(1);

            // -- fused int runs (Fuse.cpp): the right operand an int8
            //    constant at pc[1] (K2, K3: runs of two or three bytes) or
            //    local pc[1] (L); idiv and irem constants are never 0 or -1 --
#define VT_INT_OPERAND_FORMS(op, expr) \
            CASE(op##_K2): { int32_t a = sp[-1].i, b = int8_t(pc[1]); sp[-1].j = (expr); NEXT(2); } \
            CASE(op##_K3): { int32_t a = sp[-1].i, b = int8_t(pc[1]); sp[-1].j = (expr); NEXT(3); }
#define VT_INT_LOCAL_FORM(op, expr) \
            CASE(op##_L): { int32_t a = sp[-1].i, b = locals[pc[1]].i; sp[-1].j = (expr); NEXT(2); }
            VT_INT_OPERAND_FORMS(IADD, wrapAdd(a, b))
            VT_INT_OPERAND_FORMS(IMUL, wrapMul(a, b))
            VT_INT_OPERAND_FORMS(IAND, a & b)
            VT_INT_OPERAND_FORMS(IOR, a | b)
            VT_INT_OPERAND_FORMS(IXOR, a ^ b)
            VT_INT_OPERAND_FORMS(ISHL, int32_t(uint32_t(a) << (b & 31)))
            VT_INT_OPERAND_FORMS(ISHR, a >> (b & 31))
            VT_INT_OPERAND_FORMS(IUSHR, int32_t(uint32_t(a) >> (b & 31)))
            VT_INT_OPERAND_FORMS(IDIV, a / b)
            VT_INT_OPERAND_FORMS(IREM, a % b)
            VT_INT_LOCAL_FORM(IADD, wrapAdd(a, b))
            VT_INT_LOCAL_FORM(ISUB, wrapSub(a, b))
            VT_INT_LOCAL_FORM(IMUL, wrapMul(a, b))
            VT_INT_LOCAL_FORM(IAND, a & b)
            VT_INT_LOCAL_FORM(IOR, a | b)
            VT_INT_LOCAL_FORM(IXOR, a ^ b)
#define VT_INT_POOL_FORM(op, expr) \
            CASE(op##_C): { int32_t a = sp[-1].i, b = cp[pc[1]].intValue; sp[-1].j = (expr); NEXT(3); }
            VT_INT_POOL_FORM(IADD, wrapAdd(a, b))
            VT_INT_POOL_FORM(IAND, a & b)
            VT_INT_POOL_FORM(IREM, a % b)
#undef VT_INT_OPERAND_FORMS
#undef VT_INT_LOCAL_FORM
#undef VT_INT_POOL_FORM
            CASE(ISTORE_KEEP): locals[pc[1]] = sp[-1]; NEXT(2);
            // iload_<a>; iload_<b>; if_icmp<cond>: locals pc[1] and pc[2],
            // the offset (from this pc) at pc + 3.
            CASE(IF_LL_ICMPEQ): NEXT(locals[pc[1]].i == locals[pc[2]].i ? int16_t(n2(pc + 3)) : 5);
            CASE(IF_LL_ICMPNE): NEXT(locals[pc[1]].i != locals[pc[2]].i ? int16_t(n2(pc + 3)) : 5);
            CASE(IF_LL_ICMPLT): NEXT(locals[pc[1]].i < locals[pc[2]].i ? int16_t(n2(pc + 3)) : 5);
            CASE(IF_LL_ICMPGE): NEXT(locals[pc[1]].i >= locals[pc[2]].i ? int16_t(n2(pc + 3)) : 5);
            CASE(IF_LL_ICMPGT): NEXT(locals[pc[1]].i > locals[pc[2]].i ? int16_t(n2(pc + 3)) : 5);
            CASE(IF_LL_ICMPLE): NEXT(locals[pc[1]].i <= locals[pc[2]].i ? int16_t(n2(pc + 3)) : 5);

            // -- long arithmetic (values in the first slot of each pair) --
            CASE(LADD): sp[-4].j = wrapAdd(sp[-4].j, sp[-2].j); sp -= 2; NEXT(1);
            CASE(LSUB): sp[-4].j = wrapSub(sp[-4].j, sp[-2].j); sp -= 2; NEXT(1);
            CASE(LMUL): sp[-4].j = wrapMul(sp[-4].j, sp[-2].j); sp -= 2; NEXT(1);
            CASE(LDIV):
                if (sp[-2].j == 0) RAISE(newDivideByZero(vm));
                sp[-4].j = javaDiv(sp[-4].j, sp[-2].j); sp -= 2; NEXT(1);
            CASE(LREM):
                if (sp[-2].j == 0) RAISE(newDivideByZero(vm));
                sp[-4].j = javaRem(sp[-4].j, sp[-2].j); sp -= 2; NEXT(1);
            CASE(LNEG): sp[-2].j = wrapSub(int64_t(0), sp[-2].j); NEXT(1);
            CASE(LSHL): sp[-3].j = int64_t(uint64_t(sp[-3].j) << (sp[-1].i & 63)); sp -= 1; NEXT(1);
            CASE(LSHR): sp[-3].j = sp[-3].j >> (sp[-1].i & 63); sp -= 1; NEXT(1);
            CASE(LUSHR): sp[-3].j = int64_t(uint64_t(sp[-3].j) >> (sp[-1].i & 63)); sp -= 1; NEXT(1);
            CASE(LAND): sp[-4].j &= sp[-2].j; sp -= 2; NEXT(1);
            CASE(LOR): sp[-4].j |= sp[-2].j; sp -= 2; NEXT(1);
            CASE(LXOR): sp[-4].j ^= sp[-2].j; sp -= 2; NEXT(1);
            CASE(LCMP): {
                int64_t a = sp[-4].j, b = sp[-2].j;
                sp[-4].j = a < b ? -1 : (a > b ? 1 : 0); sp -= 3; NEXT(1);
            }

            // -- conversions --
            CASE(I2L): sp[-1].j = sp[-1].i; sp += 1; NEXT(1);
            CASE(L2I): sp[-2].j = int32_t(sp[-2].j); sp -= 1; NEXT(1);
            CASE(I2B): sp[-1].j = int8_t(sp[-1].i); NEXT(1);
            CASE(I2C): sp[-1].j = uint16_t(sp[-1].i); NEXT(1);
            CASE(I2S): sp[-1].j = int16_t(sp[-1].i); NEXT(1);

            // -- branches (offsets relative to the branch instruction) --
            CASE(IFEQ): NEXT((--sp)->i == 0 ? s2(pc + 1) : 3);
            CASE(IFNE): NEXT((--sp)->i != 0 ? s2(pc + 1) : 3);
            CASE(IFLT): NEXT((--sp)->i < 0 ? s2(pc + 1) : 3);
            CASE(IFGE): NEXT((--sp)->i >= 0 ? s2(pc + 1) : 3);
            CASE(IFGT): NEXT((--sp)->i > 0 ? s2(pc + 1) : 3);
            CASE(IFLE): NEXT((--sp)->i <= 0 ? s2(pc + 1) : 3);
            CASE(IF_ICMPEQ): sp -= 2; NEXT(sp[0].i == sp[1].i ? s2(pc + 1) : 3);
            CASE(IF_ICMPNE): sp -= 2; NEXT(sp[0].i != sp[1].i ? s2(pc + 1) : 3);
            CASE(IF_ICMPLT): sp -= 2; NEXT(sp[0].i < sp[1].i ? s2(pc + 1) : 3);
            CASE(IF_ICMPGE): sp -= 2; NEXT(sp[0].i >= sp[1].i ? s2(pc + 1) : 3);
            CASE(IF_ICMPGT): sp -= 2; NEXT(sp[0].i > sp[1].i ? s2(pc + 1) : 3);
            CASE(IF_ICMPLE): sp -= 2; NEXT(sp[0].i <= sp[1].i ? s2(pc + 1) : 3);
            CASE(IF_ACMPEQ): sp -= 2; NEXT(sp[0].j == sp[1].j ? s2(pc + 1) : 3);
            CASE(IF_ACMPNE): sp -= 2; NEXT(sp[0].j != sp[1].j ? s2(pc + 1) : 3);
            CASE(IFNULL): NEXT((--sp)->j == 0 ? s2(pc + 1) : 3);
            CASE(IFNONNULL): NEXT((--sp)->j != 0 ? s2(pc + 1) : 3);
            CASE(GOTO): NEXT(s2(pc + 1));
            CASE(GOTO_W): NEXT(s4(pc + 1));
            CASE(TABLESWITCH): {
                const uint8_t* p = switchOperands(code, pc);
                int32_t key = (--sp)->i, low = s4(p + 4), high = s4(p + 8);
                NEXT(key >= low && key <= high ? s4(p + 12 + 4 * (int64_t(key) - low)) : s4(p));
            }
            CASE(LOOKUPSWITCH): NEXT(lookupswitchOffset(switchOperands(code, pc), (--sp)->i));

            // -- fields: the JVM forms resolve and, where they can, turn into
            //    quick forms and run again --
            CASE(GETSTATIC): {
                CPEntry& e = cp[u2(pc + 1)];
                Value* slot = staticSlotSlow(vm, m->owner, e);
                if (quickenStatic(e, pc, u2(pc + 1))) DISPATCH();
                *sp = e.hook ? hookedGetStatic(vm, e, slot, m, int(pc - code)) : *slot;
                sp += 1 + e.fieldWide; NEXT(3);
            }
            CASE(GETSTATIC_Q): *sp++ = *cp[n2(pc + 1)].staticSlot; NEXT(3);
            CASE(GETSTATIC2_Q): *sp = *cp[n2(pc + 1)].staticSlot; sp += 2; NEXT(3);
            CASE(PUTSTATIC): {
                CPEntry& e = cp[u2(pc + 1)];
                Value* slot = staticSlotSlow(vm, m->owner, e);
                if (quickenStatic(e, pc, u2(pc + 1))) DISPATCH();
                sp -= 1 + e.fieldWide;
                *slot = e.hook ? hookedPutStatic(e, *sp) : *sp;
                NEXT(3);
            }
            CASE(PUTSTATIC_Q): *cp[n2(pc + 1)].staticSlot = *--sp; NEXT(3);
            CASE(PUTSTATIC2_Q): sp -= 2; *cp[n2(pc + 1)].staticSlot = *sp; NEXT(3);
            CASE(GETFIELD): CASE(PUTFIELD): {
                CPEntry& e = cp[u2(pc + 1)];
                if (!e.resolved) resolveFieldRef(vm, m->owner, e);
                quickenField(e, pc);
                DISPATCH();
            }
            CASE(ALOAD_GETFIELD): {
                CPEntry& e = cp[u2(pc + 2)];
                if (!e.resolved) resolveFieldRef(vm, m->owner, e);
                quickenLocalField(e, pc);
                DISPATCH();
            }
            CASE(ALOAD_GETFIELD_Q): {
                Object* obj = locals[pc[1]].ref;
                if (!obj) RAISE(newNpe(vm));
                *sp++ = fieldOf(obj, n2(pc + 2)); NEXT(4);
            }
            CASE(GETFIELD_Q):
                if (!sp[-1].ref) RAISE(newNpe(vm));
                sp[-1] = fieldOf(sp[-1].ref, n2(pc + 1)); NEXT(3);
            CASE(GETFIELD2_Q):
                if (!sp[-1].ref) RAISE(newNpe(vm));
                sp[-1] = fieldOf(sp[-1].ref, n2(pc + 1)); sp += 1; NEXT(3);
            CASE(PUTFIELD_Q):
                if (!sp[-2].ref) RAISE(newNpe(vm));
                fieldOf(sp[-2].ref, n2(pc + 1)) = sp[-1]; sp -= 2; NEXT(3);
            CASE(PUTFIELD2_Q):
                if (!sp[-3].ref) RAISE(newNpe(vm));
                fieldOf(sp[-3].ref, n2(pc + 1)) = sp[-2]; sp -= 3; NEXT(3);

            // -- calls: the JVM forms resolve the site and turn into quick forms --
            CASE(INVOKEVIRTUAL): CASE(INVOKEINTERFACE): {
                CPEntry& e = cp[u2(pc + 1)];
                if (!e.resolved) resolveMethodRef(vm, m->owner, e);
                quicken(pc, *pc == OP_INVOKEVIRTUAL ? OP_INVOKEVIRTUAL_Q : OP_INVOKEINTERFACE_Q, u2(pc + 1));
                DISPATCH();
            }
            CASE(INVOKESPECIAL): {
                specialTarget(vm, m->owner, cp[u2(pc + 1)]);
                quicken(pc, OP_INVOKESPECIAL_Q, u2(pc + 1));
                DISPATCH();
            }
            CASE(INVOKESTATIC): {
                CPEntry& e = cp[u2(pc + 1)];
                callee = e.cachedMethod ? e.cachedMethod : staticTarget(vm, m->owner, e);
                if (callee->owner->initState != 2) vm.initClass(callee->owner);
                // A class still being initialised must be tested again next time.
                if (callee->owner->initState == 2) {
                    quicken(pc, OP_INVOKESTATIC_Q, u2(pc + 1));
                    DISPATCH();
                }
                nargs = e.argSlots;
                goto invoke;
            }
            CASE(INVOKESTATIC_Q): {
                const CPEntry& e = cp[n2(pc + 1)];
                callee = e.cachedMethod;
                nargs = e.argSlots;
                goto invoke;
            }
            CASE(INVOKESPECIAL_Q): {
                const CPEntry& e = cp[n2(pc + 1)];
                callee = e.cachedMethod;
                nargs = e.argSlots + 1;
                if (!sp[-nargs].ref) RAISE(newNpe(vm));
                goto invoke;
            }
            CASE(INVOKEVIRTUAL_Q): CASE(INVOKEINTERFACE_Q): {
                CPEntry& e = cp[n2(pc + 1)];
                nargs = e.argSlots + 1;
                Object* receiver = sp[-nargs].ref;
                if (!receiver) RAISE(newNpe(vm));
                callee = receiver->cls == e.cacheClass[0] ? e.cacheMethod[0] : virtualTarget(vm, e, receiver);
                goto invoke;
            }
            CASE(IRETURN): CASE(ARETURN): ret = sp[-1]; goto leave;
            CASE(LRETURN): ret = sp[-2]; goto leave;
            CASE(RETURN): ret.j = 0; goto leave;

            // -- objects --
            CASE(NEW): {
                ClassInfo* c = cp[u2(pc + 1)].cachedClass;
                if (!c) c = resolveClassRef(vm, m->owner, u2(pc + 1));
                collectBelow(vm, t, sp, FRAME_END());
                Object* obj = vm.newObject(c);
                (sp++)->ref = obj; NEXT(3);
            }
            CASE(CHECKCAST): {
                Object* obj = sp[-1].ref;
                if (obj) {
                    ClassInfo* c = cp[u2(pc + 1)].cachedClass;
                    if (!c) c = resolveClassRef(vm, m->owner, u2(pc + 1));
                    if (obj->cls != c && !isInstanceForCast(vm, obj, c)) RAISE(newClassCast(vm, obj));
                }
                NEXT(3);
            }
            CASE(INSTANCEOF): {
                Object* obj = sp[-1].ref;
                ClassInfo* c = cp[u2(pc + 1)].cachedClass;
                if (obj && !c) c = resolveClassRef(vm, m->owner, u2(pc + 1));
                sp[-1].j = obj && (obj->cls == c || isInstanceForCast(vm, obj, c)); NEXT(3);
            }
            CASE(ATHROW): RAISE(sp[-1].ref ? sp[-1].ref : newNpe(vm));
            CASE(MONITORENTER): vm.monitorEnter(sp[-1].ref); sp -= 1; NEXT(1);
            CASE(MONITOREXIT): vm.monitorExit(sp[-1].ref); sp -= 1; NEXT(1);
            }

        invoke:
            // Call `callee` with the `nargs` slots below sp. A native runs
            // right here, its result replacing the arguments; the collector
            // and any activation the native opens see the stack only up to
            // the arguments.
            sp -= nargs;
            if (callee->native) {
                Value res{};
                t.sp = size_t(sp + nargs - stackData);
                // A host exception leaving the native becomes a Java one (or
                // a fatal stop) here, so this activation's handlers see it.
                // Java exceptions pass without a rethrow.
                try {
                    callee->native(vm, sp, &res);
                } catch (const std::exception&) {
                    raiseHostException(vm, callee);
                }
                t.sp = FRAME_END();
                *sp = res; sp += callee->retSlots;
                NEXT(*pc == OP_INVOKEINTERFACE_Q ? 5 : 3);
            }
            retPc = pc + (*pc == OP_INVOKEINTERFACE_Q ? 5 : 3);
            {
                // Bytecode runs in this activation: the callee's locals start
                // at its arguments, where they already are; then its link to
                // the caller, then its operand stack. Only the locals past
                // the arguments are cleared, for the collector's sake.
                Value* nl = sp;
                if (nl + callee->frameSlots >= stackEnd) RAISE(newStackOverflow(vm));
                for (Value* v = nl + nargs; v < nl + callee->maxLocals; v++) v->j = 0;
                saveLink(nl + callee->maxLocals, FrameLink{m, retPc, locals});
                if (callee->hook == kMethodHookBsF) resetScreenClipForBsF();
                m = callee; code = m->code.data(); pc = code; cp = m->owner->cp.data();
                locals = nl; sp = nl + m->maxLocals + kLinkSlots;
                t.sp = FRAME_END();
                DISPATCH();
            }

        leave: {
            // Return `ret` (m->retSlots slots) to the caller, in place of the
            // arguments it pushed.
            if (locals == entry) {
                *result = ret;
                return;
            }
            FrameLink link = loadLink(locals + m->maxLocals);
            sp = locals;
            *sp = ret; sp += m->retSlots;
            m = link.m; code = m->code.data(); cp = m->owner->cp.data();
            pc = link.retPc; locals = link.locals;
            t.sp = FRAME_END();
            DISPATCH();
        }

        throwing:
            // Search this frame's handlers, then each caller's in this
            // activation; without a match the exception leaves exec as a
            // JavaThrow. A caller's search uses the last byte of its call
            // instruction, which lies in exactly the ranges the call does.
            for (;;) {
                int32_t handler = findHandler(vm, m, int(pc - code), thrown);
                if (handler >= 0) {
                    sp = locals + m->maxLocals + kLinkSlots;
                    (sp++)->ref = thrown;
                    pc = code + handler;
                    t.sp = FRAME_END();
                    DISPATCH();
                }
                if (locals == entry) goto escape;
                FrameLink link = loadLink(locals + m->maxLocals);
                m = link.m; code = m->code.data(); cp = m->owner->cp.data();
                pc = link.retPc - 1; locals = link.locals;
            }
        } catch (JavaThrow& e) {
            caught = e.ex;
        }
    }
escape:
    throw JavaThrow{thrown};
#undef FRAME_END
}

#undef CASE
#undef DISPATCH
#undef NEXT
#undef RAISE
#undef VT_THREADED

}  // namespace vt
