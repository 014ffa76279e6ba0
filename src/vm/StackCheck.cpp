// Operand-stack depth pass of the load-time class check.
//
// The interpreter keeps a frame's caller link just below its operand stack
// and trusts every pop to find a value, so a method that could push past
// maxStack or pop an empty stack would overwrite a link or another frame's
// slots. This pass computes the depth at every instruction start that
// execution can reach and refuses the method when any instruction could leave
// [0, maxStack] or when two paths meet with different depths. Depths are in
// the interpreter's slots: a long (and a double) takes two.
//
// The walk is a worklist over instruction starts: each start is queued once,
// when its depth first becomes known, and a later arrival only compares
// depths, so the cost is linear in the code size plus the exception table and
// no hostile input can deepen the host stack.
//
// Control transfers that cannot run count as the end of a path: jsr, jsr_w,
// plain ret, invokedynamic, bad wide forms and opcodes 202 and up are fatal
// when executed, so nothing after them runs through them. The float and
// double instructions are fatal too, but keep their JVM stack effects (a
// float one slot, a double two) so that compiled code around them is still
// checked as the JVM would check it and the class loads.
//
// `wide ret` is the one jump whose target is known only at run time (the
// interpreter takes it from an int local). All of a method's wide rets must
// run at the same depth, and only instruction starts reached with that depth
// are recorded in Method::instrStarts as valid targets; code that only a ret
// can reach is followed from that depth too.
#include "StackCheck.h"

#include <array>

#include "Opcodes.h"

namespace vt {

namespace {

// How an instruction passes control on, beyond its stack effect.
enum Flow : uint8_t {
    kNext,     // to the next instruction
    kIf,       // to the next instruction or a 16-bit branch target
    kGoto,     // to a 16-bit branch target only
    kGotoW,    // to a 32-bit branch target only
    kSwitch,   // to the switch's targets
    kEnd,      // nowhere: return, athrow, or an instruction that is fatal when run
    kField,    // to the next; the effect follows the field descriptor
    kInvoke,   // to the next; the effect follows the method descriptor
    kMulti,    // multianewarray: pops its dimension count
    kWide,     // the effect follows the sub-opcode
};

struct OpInfo {
    uint8_t pops = 0;
    uint8_t pushes = 0;
    Flow flow = kEnd;  // rows left unset: not an instruction, fatal when run
};

constexpr std::array<OpInfo, 256> makeOpTable() {
    std::array<OpInfo, 256> t{};
    auto set = [&](int from, int to, int pops, int pushes, Flow flow = kNext) {
        for (int op = from; op <= to; ++op) t[size_t(op)] = {uint8_t(pops), uint8_t(pushes), flow};
    };
    set(OP_NOP, OP_NOP, 0, 0);
    set(OP_ACONST_NULL, OP_ICONST_5, 0, 1);
    set(OP_LCONST_0, OP_LCONST_1, 0, 2);
    set(OP_FCONST_0, OP_FCONST_2, 0, 1);
    set(OP_DCONST_0, OP_DCONST_1, 0, 2);
    set(OP_BIPUSH, OP_LDC_W, 0, 1);
    set(OP_LDC2_W, OP_LDC2_W, 0, 2);
    // iload lload fload dload aload, then the _0.._3 forms in the same order
    for (int k = 0; k < 5; ++k) {
        int width = (k == 1 || k == 3) ? 2 : 1;
        set(OP_ILOAD + k, OP_ILOAD + k, 0, width);
        set(OP_ILOAD_0 + 4 * k, OP_ILOAD_0 + 4 * k + 3, 0, width);
        set(OP_ISTORE + k, OP_ISTORE + k, width, 0);
        set(OP_ISTORE_0 + 4 * k, OP_ISTORE_0 + 4 * k + 3, width, 0);
    }
    set(OP_IALOAD, OP_SALOAD, 2, 1);
    set(OP_LALOAD, OP_LALOAD, 2, 2);
    set(OP_DALOAD, OP_DALOAD, 2, 2);
    set(OP_IASTORE, OP_SASTORE, 3, 0);
    set(OP_LASTORE, OP_LASTORE, 4, 0);
    set(OP_DASTORE, OP_DASTORE, 4, 0);
    set(OP_POP, OP_POP, 1, 0);
    set(OP_POP2, OP_POP2, 2, 0);
    set(OP_DUP, OP_DUP, 1, 2);
    set(OP_DUP_X1, OP_DUP_X1, 2, 3);
    set(OP_DUP_X2, OP_DUP_X2, 3, 4);
    set(OP_DUP2, OP_DUP2, 2, 4);
    set(OP_DUP2_X1, OP_DUP2_X1, 3, 5);
    set(OP_DUP2_X2, OP_DUP2_X2, 4, 6);
    set(OP_SWAP, OP_SWAP, 2, 2);
    // add sub mul div rem: int long float double in turn
    for (int op = OP_IADD; op <= OP_DREM; op += 4) {
        set(op, op, 2, 1);
        set(op + 1, op + 1, 4, 2);
        set(op + 2, op + 2, 2, 1);
        set(op + 3, op + 3, 4, 2);
    }
    set(OP_INEG, OP_INEG, 1, 1);
    set(OP_LNEG, OP_LNEG, 2, 2);
    set(OP_FNEG, OP_FNEG, 1, 1);
    set(OP_DNEG, OP_DNEG, 2, 2);
    // shifts: int by int, long by int; and or xor: int or long pairs
    for (int op = OP_ISHL; op <= OP_LUSHR; op += 2) {
        set(op, op, 2, 1);
        set(op + 1, op + 1, 3, 2);
    }
    for (int op = OP_IAND; op <= OP_LXOR; op += 2) {
        set(op, op, 2, 1);
        set(op + 1, op + 1, 4, 2);
    }
    set(OP_IINC, OP_IINC, 0, 0);
    set(OP_I2L, OP_I2L, 1, 2);
    set(OP_I2F, OP_I2F, 1, 1);
    set(OP_I2D, OP_I2D, 1, 2);
    set(OP_L2I, OP_L2F, 2, 1);
    set(OP_L2D, OP_L2D, 2, 2);
    set(OP_F2I, OP_F2I, 1, 1);
    set(OP_F2L, OP_F2D, 1, 2);
    set(OP_D2I, OP_D2I, 2, 1);
    set(OP_D2L, OP_D2L, 2, 2);
    set(OP_D2F, OP_D2F, 2, 1);
    set(OP_I2B, OP_I2S, 1, 1);
    set(OP_LCMP, OP_LCMP, 4, 1);
    set(OP_FCMPL, OP_FCMPG, 2, 1);
    set(OP_DCMPL, OP_DCMPG, 4, 1);
    set(OP_IFEQ, OP_IFLE, 1, 0, kIf);
    set(OP_IF_ICMPEQ, OP_IF_ACMPNE, 2, 0, kIf);
    set(OP_GOTO, OP_GOTO, 0, 0, kGoto);
    set(OP_JSR, OP_RET, 0, 0, kEnd);
    set(OP_TABLESWITCH, OP_LOOKUPSWITCH, 1, 0, kSwitch);
    set(OP_IRETURN, OP_IRETURN, 1, 0, kEnd);
    set(OP_LRETURN, OP_LRETURN, 2, 0, kEnd);
    set(OP_FRETURN, OP_FRETURN, 1, 0, kEnd);
    set(OP_DRETURN, OP_DRETURN, 2, 0, kEnd);
    set(OP_ARETURN, OP_ARETURN, 1, 0, kEnd);
    set(OP_RETURN, OP_RETURN, 0, 0, kEnd);
    set(OP_GETSTATIC, OP_PUTFIELD, 0, 0, kField);
    set(OP_INVOKEVIRTUAL, OP_INVOKEINTERFACE, 0, 0, kInvoke);
    set(OP_INVOKEDYNAMIC, OP_INVOKEDYNAMIC, 0, 0, kEnd);
    set(OP_NEW, OP_NEW, 0, 1);
    set(OP_NEWARRAY, OP_ARRAYLENGTH, 1, 1);
    set(OP_ATHROW, OP_ATHROW, 1, 0, kEnd);
    set(OP_CHECKCAST, OP_INSTANCEOF, 1, 1);
    set(OP_MONITORENTER, OP_MONITOREXIT, 1, 0);
    set(OP_WIDE, OP_WIDE, 0, 0, kWide);
    set(OP_MULTIANEWARRAY, OP_MULTIANEWARRAY, 0, 1, kMulti);
    set(OP_IFNULL, OP_IFNONNULL, 1, 0, kIf);
    set(OP_GOTO_W, OP_GOTO_W, 0, 0, kGotoW);
    set(OP_JSR_W, OP_JSR_W, 0, 0, kEnd);
    return t;
}

constexpr std::array<OpInfo, 256> kOps = makeOpTable();

uint16_t u2At(const std::vector<uint8_t>& c, size_t at) {
    return uint16_t(c[at] << 8 | c[at + 1]);
}
int32_t s4At(const std::vector<uint8_t>& c, size_t at) {
    return int32_t(uint32_t(c[at]) << 24 | uint32_t(c[at + 1]) << 16 |
                   uint32_t(c[at + 2]) << 8 | uint32_t(c[at + 3]));
}

// Slots a field descriptor's value takes on the stack.
int valueSlots(const std::string& desc) {
    return !desc.empty() && (desc[0] == 'J' || desc[0] == 'D') ? 2 : 1;
}

class StackWalk {
public:
    StackWalk(const std::vector<CPEntry>& cp, Method& m, const std::vector<uint8_t>& starts)
        : cp(cp), m(m), c(m.code), starts(starts), depth(m.code.size(), kUnknown) {}

    std::string run() {
        bool ok = enter(0, 0, 0);
        // A handler starts with the thrown exception alone on the stack. Every
        // handler is followed, covered code reachable or not, as the JVM's
        // type-checking verifier does.
        for (const ExcEntry& e : m.exceptionTable) {
            if (!ok) break;
            ok = enter(e.handlerPc, 1, e.handlerPc);
        }
        ok = ok && drain();
        if (ok && retDepth != kUnknown) {
            // Code reached only through `wide ret` starts with the ret's depth.
            for (size_t pc = 0; ok && pc < c.size(); ++pc)
                if (starts[pc] && depth[pc] == kUnknown) ok = enter(pc, retDepth, pc) && drain();
        }
        if (!ok) return m.name + m.desc + " pc=" + std::to_string(at) + ": " + problem;
        if (retDepth != kUnknown) {
            m.instrStarts.assign(c.size(), 0);
            for (size_t pc = 0; pc < c.size(); ++pc) m.instrStarts[pc] = starts[pc] && depth[pc] == retDepth;
        }
        return {};
    }

private:
    static constexpr int32_t kUnknown = -1;

    bool fail(size_t pc, std::string what) {
        at = pc;
        problem = std::move(what);
        return false;
    }

    // Control arrives at `target` with `d` values on the stack (from the
    // instruction at `from`, for the report).
    bool enter(size_t target, int32_t d, size_t from) {
        if (target >= c.size() || !starts[target])  // the code walk has ruled this out
            return fail(from, "destino de desvio inválido " + std::to_string(target));
        if (d > m.maxStack)
            return fail(from, "pilha de operandos excede maxStack " + std::to_string(m.maxStack));
        int32_t& known = depth[target];
        if (known == kUnknown) {
            known = d;
            work.push_back(uint32_t(target));
            return true;
        }
        if (known != d)
            return fail(from, "profundidade da pilha inconsistente em pc=" + std::to_string(target) + " (" +
                                  std::to_string(known) + " e " + std::to_string(d) + ")");
        return true;
    }

    bool drain() {
        while (!work.empty()) {
            size_t pc = work.back();
            work.pop_back();
            if (!step(pc, depth[pc])) return false;
        }
        return true;
    }

    size_t nextStart(size_t pc) const {
        size_t k = pc + 1;
        while (k < c.size() && !starts[k]) ++k;
        return k;
    }

    bool step(size_t pc, int32_t d);
    bool stepSwitch(size_t pc, int32_t d);
    bool stepWide(size_t pc, int32_t d);

    // Pops `pops` slots and pushes `pushes` at pc, then goes on to the next
    // instruction when `next` is set.
    bool effect(size_t pc, int32_t d, int32_t pops, int32_t pushes, bool next, int32_t& after) {
        if (d < pops)
            return fail(pc, "pilha de operandos insuficiente: profundidade " + std::to_string(d) +
                                ", a instrução retira " + std::to_string(pops));
        after = d - pops + pushes;
        if (after > m.maxStack)
            return fail(pc, "pilha de operandos excede maxStack " + std::to_string(m.maxStack));
        return !next || enter(nextStart(pc), after, pc);
    }

    const std::vector<CPEntry>& cp;
    Method& m;
    const std::vector<uint8_t>& c;
    const std::vector<uint8_t>& starts;
    std::vector<int32_t> depth;  // per code byte; kUnknown until reached
    std::vector<uint32_t> work;
    int32_t retDepth = kUnknown;  // depth shared by every wide ret reached; kUnknown: none reached
    std::string problem;
    size_t at = 0;
};

bool StackWalk::step(size_t pc, int32_t d) {
    uint8_t op = c[pc];
    const OpInfo& info = kOps[op];
    int32_t after = 0;
    switch (info.flow) {
    case kNext:
        return effect(pc, d, info.pops, info.pushes, true, after);
    case kIf:
        return effect(pc, d, info.pops, 0, true, after) &&
               enter(size_t(int64_t(pc) + int16_t(u2At(c, pc + 1))), after, pc);
    case kGoto:
        return enter(size_t(int64_t(pc) + int16_t(u2At(c, pc + 1))), d, pc);
    case kGotoW:
        return enter(size_t(int64_t(pc) + s4At(c, pc + 1)), d, pc);
    case kSwitch:
        return stepSwitch(pc, d);
    case kEnd:
        return effect(pc, d, info.pops, 0, false, after);
    case kField: {
        const CPEntry& ref = cp[u2At(c, pc + 1)];
        int32_t w = valueSlots(cp[cp[ref.index2].index2].utf8);
        switch (op) {
        case OP_GETSTATIC: return effect(pc, d, 0, w, true, after);
        case OP_PUTSTATIC: return effect(pc, d, w, 0, true, after);
        case OP_GETFIELD: return effect(pc, d, 1, w, true, after);
        default: return effect(pc, d, 1 + w, 0, true, after);  // putfield
        }
    }
    case kInvoke: {
        const CPEntry& ref = cp[u2At(c, pc + 1)];
        int args = 0;
        int ret = slotsOfDesc(cp[cp[ref.index2].index2].utf8, args);
        return effect(pc, d, args + (op == OP_INVOKESTATIC ? 0 : 1), ret, true, after);
    }
    case kMulti:
        return effect(pc, d, c[pc + 3], 1, true, after);
    case kWide:
        return stepWide(pc, d);
    }
    return false;
}

bool StackWalk::stepSwitch(size_t pc, int32_t d) {
    int32_t after = 0;
    if (!effect(pc, d, 1, 0, false, after)) return false;
    size_t base = (pc + 4) & ~size_t(3);
    if (!enter(size_t(int64_t(pc) + s4At(c, base)), after, pc)) return false;
    if (c[pc] == OP_TABLESWITCH) {
        int64_t count = int64_t(s4At(c, base + 8)) - s4At(c, base + 4) + 1;
        for (int64_t k = 0; k < count; ++k)
            if (!enter(size_t(int64_t(pc) + s4At(c, base + 12 + 4 * size_t(k))), after, pc)) return false;
    } else {
        int32_t pairs = s4At(c, base + 4);  // a negative count means no pairs
        for (int32_t k = 0; k < pairs; ++k)
            if (!enter(size_t(int64_t(pc) + s4At(c, base + 12 + 8 * size_t(k))), after, pc)) return false;
    }
    return true;
}

bool StackWalk::stepWide(size_t pc, int32_t d) {
    int32_t after = 0;
    switch (c[pc + 1]) {
    case OP_ILOAD: case OP_FLOAD: case OP_ALOAD: return effect(pc, d, 0, 1, true, after);
    case OP_LLOAD: case OP_DLOAD: return effect(pc, d, 0, 2, true, after);
    case OP_ISTORE: case OP_FSTORE: case OP_ASTORE: return effect(pc, d, 1, 0, true, after);
    case OP_LSTORE: case OP_DSTORE: return effect(pc, d, 2, 0, true, after);
    case OP_IINC: return effect(pc, d, 0, 0, true, after);
    case OP_RET:
        if (retDepth != kUnknown && retDepth != d)
            return fail(pc, "wide ret com profundidades de pilha diferentes (" + std::to_string(retDepth) +
                                " e " + std::to_string(d) + ")");
        retDepth = d;
        return true;
    default:  // not a wide form: fatal when run
        return true;
    }
}

}  // namespace

std::string checkStackDepth(const std::vector<CPEntry>& cp, Method& m, const std::vector<uint8_t>& starts) {
    return StackWalk(cp, m, starts).run();
}

}  // namespace vt
