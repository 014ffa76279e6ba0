// Fused forms: short runs of int instructions that arithmetic loops are made
// of, rewritten at load time into one instruction each (Opcodes.h), so that
// the interpreter dispatches once for the run and keeps the intermediate
// values off the operand stack.
//
// A run is fused only when no jump, switch or exception handler enters it
// after its first instruction: the bytes behind the first one are then never
// an instruction start the loop can reach, and the fused form may use them
// for its operands. Only aload; getfield can throw (a constant divisor is
// neither 0 nor -1), and no protected range begins or ends inside a run, so
// a raise at the run's first pc finds the handlers the original would. The pass runs on code the structure and stack checks accepted,
// whose instruction lengths, local indices and branch targets it trusts.
#include "Fuse.h"

#include <cstring>
#include <vector>

#include "Opcodes.h"

namespace vt {

namespace {

int32_t s2At(const std::vector<uint8_t>& c, size_t at) { return int16_t(uint16_t(c[at] << 8 | c[at + 1])); }
int32_t s4At(const std::vector<uint8_t>& c, size_t at) {
    return int32_t(uint32_t(c[at]) << 24 | uint32_t(c[at + 1]) << 16 | uint32_t(c[at + 2]) << 8 | c[at + 3]);
}

// The length of the (accepted) instruction at pc; its jump targets, if any,
// are marked in `target`.
size_t decode(const std::vector<uint8_t>& c, size_t pc, std::vector<uint8_t>& target) {
    auto mark = [&](int64_t to) {
        if (to >= 0 && size_t(to) < c.size()) target[size_t(to)] = 1;
    };
    const uint8_t op = c[pc];
    switch (op) {
    case OP_BIPUSH: case OP_LDC: case OP_ILOAD: case OP_LLOAD: case OP_FLOAD: case OP_DLOAD: case OP_ALOAD:
    case OP_ISTORE: case OP_LSTORE: case OP_FSTORE: case OP_DSTORE: case OP_ASTORE: case OP_RET: case OP_NEWARRAY:
        return 2;
    case OP_SIPUSH: case OP_LDC_W: case OP_LDC2_W: case OP_IINC: case OP_GETSTATIC: case OP_PUTSTATIC:
    case OP_GETFIELD: case OP_PUTFIELD: case OP_INVOKEVIRTUAL: case OP_INVOKESPECIAL: case OP_INVOKESTATIC:
    case OP_NEW: case OP_ANEWARRAY: case OP_CHECKCAST: case OP_INSTANCEOF:
        return 3;
    case OP_INVOKEINTERFACE: case OP_INVOKEDYNAMIC:
        return 5;
    case OP_MULTIANEWARRAY:
        return 4;
    case OP_GOTO_W: case OP_JSR_W:
        mark(int64_t(pc) + s4At(c, pc + 1));
        return 5;
    case OP_WIDE:
        return c[pc + 1] == OP_IINC ? 6 : 4;
    case OP_TABLESWITCH: case OP_LOOKUPSWITCH: {
        const size_t base = (pc + 4) & ~size_t(3);
        mark(int64_t(pc) + s4At(c, base));
        if (op == OP_TABLESWITCH) {
            const int64_t count = int64_t(s4At(c, base + 8)) - s4At(c, base + 4) + 1;
            for (int64_t k = 0; k < count; ++k) mark(int64_t(pc) + s4At(c, base + 12 + 4 * size_t(k)));
            return base + 12 + 4 * size_t(count) - pc;
        }
        const int32_t pairs = s4At(c, base + 4) < 0 ? 0 : s4At(c, base + 4);
        for (int32_t k = 0; k < pairs; ++k) mark(int64_t(pc) + s4At(c, base + 12 + 8 * size_t(k)));
        return base + 8 + 8 * size_t(pairs) - pc;
    }
    default:
        if ((op >= OP_IFEQ && op <= OP_JSR) || op == OP_IFNULL || op == OP_IFNONNULL) {
            mark(int64_t(pc) + s2At(c, pc + 1));
            return 3;
        }
        return 1;  // everything else, the loader's OP_UNKNOWN included
    }
}

// The fused form of "constant; op" for a run of `len` bytes (2 or 3), or 0.
uint8_t constantForm(uint8_t op, int32_t k, size_t len) {
    auto pick = [len](Opcode two, Opcode three) { return uint8_t(len == 2 ? two : three); };
    switch (op) {
    case OP_IADD: return pick(OP_IADD_K2, OP_IADD_K3);
    case OP_ISUB: return k == -128 ? 0 : pick(OP_IADD_K2, OP_IADD_K3);  // as iadd of -k
    case OP_IMUL: return pick(OP_IMUL_K2, OP_IMUL_K3);
    case OP_IAND: return pick(OP_IAND_K2, OP_IAND_K3);
    case OP_IOR: return pick(OP_IOR_K2, OP_IOR_K3);
    case OP_IXOR: return pick(OP_IXOR_K2, OP_IXOR_K3);
    case OP_ISHL: return pick(OP_ISHL_K2, OP_ISHL_K3);
    case OP_ISHR: return pick(OP_ISHR_K2, OP_ISHR_K3);
    case OP_IUSHR: return pick(OP_IUSHR_K2, OP_IUSHR_K3);
    // Division by 0 throws, and by -1 may overflow: those stay as they are.
    case OP_IDIV: return k == 0 || k == -1 ? 0 : pick(OP_IDIV_K2, OP_IDIV_K3);
    case OP_IREM: return k == 0 || k == -1 ? 0 : pick(OP_IREM_K2, OP_IREM_K3);
    default: return 0;
    }
}

// The fused form of "iload_<n>; op", or 0.
uint8_t localForm(uint8_t op) {
    switch (op) {
    case OP_IADD: return OP_IADD_L;
    case OP_ISUB: return OP_ISUB_L;
    case OP_IMUL: return OP_IMUL_L;
    case OP_IAND: return OP_IAND_L;
    case OP_IOR: return OP_IOR_L;
    case OP_IXOR: return OP_IXOR_L;
    default: return 0;
    }
}

// The fused form of "ldc <Integer k>; op", or 0.
uint8_t poolForm(uint8_t op, int32_t k) {
    switch (op) {
    case OP_IADD: return OP_IADD_C;
    case OP_IAND: return OP_IAND_C;
    case OP_IREM: return k == 0 || k == -1 ? 0 : OP_IREM_C;
    default: return 0;
    }
}

bool isShortIload(uint8_t op) { return op >= OP_ILOAD_0 && op <= OP_ILOAD_3; }

// Tries to fuse the run starting at pc; returns its length, or 0.
size_t fuseAt(const std::vector<CPEntry>& cp, std::vector<uint8_t>& c, size_t pc, const std::vector<uint8_t>& start,
              const std::vector<uint8_t>& target) {
    const size_t n = c.size();
    // Whether the instruction at `at` continues the run: it exists and no
    // jump or handler reaches it.
    auto inside = [&](size_t at) { return at < n && start[at] && !target[at]; };
    const uint8_t op = c[pc];

    // iload_<a>; iload_<b>; if_icmp<cond> off
    if (isShortIload(op) && inside(pc + 1) && isShortIload(c[pc + 1]) && inside(pc + 2) &&
        c[pc + 2] >= OP_IF_ICMPEQ && c[pc + 2] <= OP_IF_ICMPLE) {
        const int32_t offset = s2At(c, pc + 3) + 2;  // now taken from pc
        if (offset > INT16_MAX) return 0;
        const uint8_t a = uint8_t(op - OP_ILOAD_0), b = uint8_t(c[pc + 1] - OP_ILOAD_0);
        const int16_t off = int16_t(offset);
        c[pc] = uint8_t(OP_IF_LL_ICMPEQ + (c[pc + 2] - OP_IF_ICMPEQ));
        c[pc + 1] = a;
        c[pc + 2] = b;
        std::memcpy(&c[pc + 3], &off, sizeof off);
        return 5;
    }
    // iload_<n>; op
    if (isShortIload(op) && inside(pc + 1)) {
        if (uint8_t fused = localForm(c[pc + 1])) {
            c[pc + 1] = uint8_t(op - OP_ILOAD_0);
            c[pc] = fused;
            return 2;
        }
        return 0;
    }
    // istore_<n>; iload_<n>
    if (op >= OP_ISTORE_0 && op <= OP_ISTORE_3 && inside(pc + 1) && c[pc + 1] == OP_ILOAD_0 + (op - OP_ISTORE_0)) {
        c[pc] = OP_ISTORE_KEEP;
        c[pc + 1] = uint8_t(op - OP_ISTORE_0);
        return 2;
    }
    // aload_<n>; getfield cp  (the pool index stays where it was)
    if (op >= OP_ALOAD_0 && op <= OP_ALOAD_3 && inside(pc + 1) && c[pc + 1] == OP_GETFIELD) {
        c[pc] = OP_ALOAD_GETFIELD;
        c[pc + 1] = uint8_t(op - OP_ALOAD_0);
        return 4;
    }
    // ldc <Integer>; op
    if (op == OP_LDC && inside(pc + 2) && cp[c[pc + 1]].tag == kCpInteger) {
        if (uint8_t fused = poolForm(c[pc + 2], cp[c[pc + 1]].intValue)) {
            c[pc] = fused;
            return 3;
        }
        return 0;
    }
    // iconst_<k>; op  or  bipush k; op
    int32_t k;
    size_t len;
    if (op >= OP_ICONST_M1 && op <= OP_ICONST_5) {
        k = op - OP_ICONST_0;
        len = 1;
    } else if (op == OP_BIPUSH) {
        k = int8_t(c[pc + 1]);
        len = 2;
    } else {
        return 0;
    }
    if (!inside(pc + len)) return 0;
    const uint8_t next = c[pc + len];
    const uint8_t fused = constantForm(next, k, len + 1);
    if (!fused) return 0;
    c[pc] = fused;
    c[pc + 1] = uint8_t(int8_t(next == OP_ISUB ? -k : k));
    return len + 1;
}

}  // namespace

void fuseInstructions(const std::vector<CPEntry>& cp, Method& m) {
    // With a `wide ret` that can run, any instruction start at the right
    // depth may be jumped to.
    if (!m.instrStarts.empty()) return;
    std::vector<uint8_t>& c = m.code;
    const size_t n = c.size();
    std::vector<uint8_t> start(n, 0), target(n, 0);
    for (size_t pc = 0; pc < n; pc += decode(c, pc, target)) start[pc] = 1;
    // Handlers are entered from outside; a protected range must begin and
    // end between runs, so that a fused run that raises lies wholly inside
    // or outside it.
    for (const ExcEntry& e : m.exceptionTable) {
        for (size_t at : {size_t(e.handlerPc), size_t(e.startPc), size_t(e.endPc)})
            if (at < n) target[at] = 1;
    }
    for (size_t pc = 0; pc < n;) {
        const size_t fused = fuseAt(cp, c, pc, start, target);
        if (fused) {
            pc += fused;
        } else {
            ++pc;
            while (pc < n && !start[pc]) ++pc;
        }
    }
}

}  // namespace vt
