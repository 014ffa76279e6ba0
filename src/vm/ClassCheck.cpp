// Structure check of a parsed class: pool cross-references and a walk of every method's code.
//
// The check runs once, when a class is loaded, so that the interpreter can
// trust what it decodes: every pool index an instruction names exists and has
// the tag the instruction needs, every instruction lies wholly inside the
// code, every jump lands on an instruction start, every local index is below
// maxLocals, and (StackCheck.cpp) the operand stack stays within [0, maxStack].
// It is not bytecode verification: operand types are not followed, and an
// unsupported opcode fails only when run. Bytes of 202 and up at instruction
// starts are replaced by OP_UNKNOWN here, so that no class file can name one
// of the interpreter's quick forms, whose operands are trusted.
#include "ClassFile.h"
#include "Opcodes.h"
#include "StackCheck.h"

namespace vt {

namespace {

bool isTag(const std::vector<CPEntry>& cp, uint32_t index, uint8_t tag) {
    return index != 0 && index < cp.size() && cp[index].tag == tag;
}

// The descriptor of a NameAndType entry, or null when the entry is not one
// or names something other than two Utf8 entries.
const std::string* natDescriptor(const std::vector<CPEntry>& cp, uint32_t index) {
    if (!isTag(cp, index, kCpNameAndType)) return nullptr;
    const CPEntry& nat = cp[index];
    if (!isTag(cp, nat.index1, kCpUtf8) || !isTag(cp, nat.index2, kCpUtf8)) return nullptr;
    return &cp[nat.index2].utf8;
}

std::string checkPool(const std::vector<CPEntry>& cp) {
    for (size_t i = 1; i < cp.size(); ++i) {
        const CPEntry& e = cp[i];
        bool ok = true;
        switch (e.tag) {
        case kCpClass:
        case kCpString:
            ok = isTag(cp, e.index1, kCpUtf8);
            break;
        case kCpFieldref: {
            const std::string* d = natDescriptor(cp, e.index2);
            ok = isTag(cp, e.index1, kCpClass) && d && isFieldDescriptor(*d);
            break;
        }
        case kCpMethodref:
        case kCpInterfaceMethodref: {
            const std::string* d = natDescriptor(cp, e.index2);
            ok = isTag(cp, e.index1, kCpClass) && d && isMethodDescriptor(*d);
            break;
        }
        case kCpNameAndType:
            ok = natDescriptor(cp, uint32_t(i)) != nullptr;
            break;
        default:
            break;
        }
        if (!ok) return "entrada " + std::to_string(i) + " do constant pool inválida";
    }
    return {};
}

int32_t s2At(const std::vector<uint8_t>& c, size_t at) {
    return int16_t(uint16_t(c[at] << 8 | c[at + 1]));
}
uint16_t u2At(const std::vector<uint8_t>& c, size_t at) {
    return uint16_t(c[at] << 8 | c[at + 1]);
}
int32_t s4At(const std::vector<uint8_t>& c, size_t at) {
    return int32_t(uint32_t(c[at]) << 24 | uint32_t(c[at + 1]) << 16 |
                   uint32_t(c[at + 2]) << 8 | uint32_t(c[at + 3]));
}

// Walks one method's code. Every fault is reported with the method and pc.
class CodeWalk {
public:
    CodeWalk(const std::vector<CPEntry>& cp, Method& m) : cp(cp), m(m), c(m.code) {}

    std::string run() {
        size_t n = c.size();
        starts.assign(n, 0);
        bool fallsThrough = true;
        for (size_t pc = 0; pc < n;) {
            starts[pc] = 1;
            at = pc;
            size_t len = 0;
            if (!decode(pc, len, fallsThrough)) return where() + problem;
            pc += len;
        }
        if (fallsThrough) {
            at = lastStart();
            return where() + "a execução passa do fim do código";
        }
        for (const Jump& j : jumps) {
            if (j.to < 0 || size_t(j.to) >= n || !starts[size_t(j.to)]) {
                at = j.from;
                return where() + "destino de desvio inválido " + std::to_string(j.to);
            }
        }
        for (const ExcEntry& e : m.exceptionTable) {
            bool ok = e.startPc < e.endPc && e.endPc <= n && starts[e.startPc] &&
                      (e.endPc == n || starts[e.endPc]) && e.handlerPc < n &&
                      starts[e.handlerPc] && (e.catchType == 0 || isTag(cp, e.catchType, kCpClass));
            if (!ok) return std::string(m.name) + m.desc + ": tabela de exceções inválida";
        }
        return checkStackDepth(cp, m, starts);
    }

private:
    struct Jump {
        size_t from;
        int64_t to;
    };

    std::string where() const {
        return m.name + m.desc + " pc=" + std::to_string(at) + ": ";
    }
    size_t lastStart() const {
        size_t i = starts.size();
        while (i > 0 && !starts[i - 1]) --i;
        return i ? i - 1 : 0;
    }
    bool fail(std::string what) {
        problem = std::move(what);
        return false;
    }
    bool local(uint32_t index, bool wide) {
        if (uint64_t(index) + (wide ? 1 : 0) >= uint64_t(m.maxLocals))
            return fail("variável local " + std::to_string(index) + " fora de maxLocals");
        return true;
    }
    bool pool(uint32_t index, std::initializer_list<uint8_t> tags) {
        if (index != 0 && index < cp.size())
            for (uint8_t t : tags)
                if (cp[index].tag == t) return true;
        return fail("índice de constant pool inválido " + std::to_string(index));
    }
    bool branch(size_t pc, int64_t offset) {
        jumps.push_back({pc, int64_t(pc) + offset});
        return true;
    }

    // Decodes the instruction at pc: its length, operand checks and whether
    // execution can continue with the next instruction.
    bool decode(size_t pc, size_t& len, bool& fallsThrough);
    bool decodeSwitch(size_t pc, bool table, size_t& len);
    bool decodeWide(size_t pc, size_t& len, bool& fallsThrough);

    const std::vector<CPEntry>& cp;
    Method& m;
    const std::vector<uint8_t>& c;
    std::vector<uint8_t> starts;
    std::vector<Jump> jumps;
    std::string problem;
    size_t at = 0;
};

bool CodeWalk::decode(size_t pc, size_t& len, bool& fallsThrough) {
    uint8_t op = c[pc];
    size_t n = c.size();
    fallsThrough = true;
    auto need = [&](size_t k) {
        len = k;
        if (k > n - pc) return fail("instrução ultrapassa o fim do código");
        return true;
    };
    if (op <= 15 || (op >= 46 && op <= 53) || (op >= 79 && op <= 131) || (op >= 133 && op <= 152) || op == 190 ||
        op == 194 || op == 195) {
        len = 1;
        return true;
    }
    if (op >= 26 && op <= 45) {  // xload_<n>
        int kind = (op - 26) / 4;  // i l f d a
        return need(1) && local(uint32_t((op - 26) % 4), kind == 1 || kind == 3);
    }
    if (op >= 59 && op <= 78) {  // xstore_<n>
        int kind = (op - 59) / 4;
        return need(1) && local(uint32_t((op - 59) % 4), kind == 1 || kind == 3);
    }
    switch (op) {
    case 16:  // bipush
        return need(2);
    case 17:  // sipush
        return need(3);
    case 18:  // ldc
        return need(2) && pool(c[pc + 1], {kCpInteger, kCpFloat, kCpString, kCpClass});
    case 19:  // ldc_w
        return need(3) && pool(u2At(c, pc + 1), {kCpInteger, kCpFloat, kCpString, kCpClass});
    case 20:  // ldc2_w
        return need(3) && pool(u2At(c, pc + 1), {kCpLong, kCpDouble});
    case 21: case 23: case 25:  // iload fload aload
    case 54: case 56: case 58:  // istore fstore astore
        return need(2) && local(c[pc + 1], false);
    case 22: case 24: case 55: case 57:  // lload dload lstore dstore
        return need(2) && local(c[pc + 1], true);
    case 132:  // iinc
        return need(3) && local(c[pc + 1], false);
    case 153: case 154: case 155: case 156: case 157: case 158:  // if<cond>
    case 159: case 160: case 161: case 162: case 163: case 164:  // if_icmp<cond>
    case 165: case 166: case 168: case 198: case 199:  // if_acmp, jsr, ifnull, ifnonnull
        return need(3) && branch(pc, s2At(c, pc + 1));
    case 167:  // goto
        fallsThrough = false;
        return need(3) && branch(pc, s2At(c, pc + 1));
    case 200:  // goto_w
        fallsThrough = false;
        return need(5) && branch(pc, s4At(c, pc + 1));
    case 201:  // jsr_w
        return need(5) && branch(pc, s4At(c, pc + 1));
    case 169:  // ret
        fallsThrough = false;
        return need(2) && local(c[pc + 1], false);
    case 170:  // tableswitch
    case 171:  // lookupswitch
        fallsThrough = false;
        return decodeSwitch(pc, op == 170, len);
    case 172: case 173: case 174: case 175: case 176: case 177:  // returns
    case 191:  // athrow
        len = 1;
        fallsThrough = false;
        return true;
    case 178: case 179: case 180: case 181:  // get/put static/field
        return need(3) && pool(u2At(c, pc + 1), {kCpFieldref});
    case 182: case 183: case 184:  // invokevirtual, invokespecial, invokestatic
        return need(3) && pool(u2At(c, pc + 1), {kCpMethodref, kCpInterfaceMethodref});
    case 185:  // invokeinterface
        return need(5) && pool(u2At(c, pc + 1), {kCpMethodref, kCpInterfaceMethodref});
    case 186:  // invokedynamic: never resolved here, fails when run
        return need(5);
    case 187: case 189: case 192: case 193:  // new, anewarray, checkcast, instanceof
        return need(3) && pool(u2At(c, pc + 1), {kCpClass});
    case 188:  // newarray
        if (!need(2)) return false;
        if (c[pc + 1] < 4 || c[pc + 1] > 11) return fail("tipo de newarray inválido");
        return true;
    case 196:  // wide
        return decodeWide(pc, len, fallsThrough);
    case 197:  // multianewarray
        if (!need(4) || !pool(u2At(c, pc + 1), {kCpClass})) return false;
        if (c[pc + 3] == 0) return fail("multianewarray sem dimensões");
        return true;
    default:  // 202 and above: not instructions; fatal when run
        // The interpreter's own opcodes use these numbers: the byte becomes
        // the loader's marker, and the original is kept for the report.
        m.unknownOpcodes.push_back({uint32_t(pc), op});
        m.code[pc] = OP_UNKNOWN;
        len = 1;
        fallsThrough = false;
        return true;
    }
}

bool CodeWalk::decodeSwitch(size_t pc, bool table, size_t& len) {
    size_t n = c.size();
    size_t base = (pc + 4) & ~size_t(3);  // first 4-aligned offset after the opcode
    auto need = [&](size_t end) {
        len = end - pc;
        if (end > n) return fail("switch ultrapassa o fim do código");
        return true;
    };
    if (!need(base + (table ? 12 : 8))) return false;
    branch(pc, s4At(c, base));
    if (table) {
        int64_t low = s4At(c, base + 4);
        int64_t high = s4At(c, base + 8);
        if (high < low) return fail("tableswitch com limites invertidos");
        uint64_t count = uint64_t(high - low + 1);
        if (count > (n - base - 12) / 4) return need(n + 1);
        if (!need(base + 12 + 4 * count)) return false;
        for (uint64_t k = 0; k < count; ++k) branch(pc, s4At(c, base + 12 + 4 * k));
    } else {
        int32_t pairs = s4At(c, base + 4);
        uint64_t count = pairs < 0 ? 0 : uint64_t(pairs);  // a negative count means no pairs
        if (count > (n - base - 8) / 8) return need(n + 1);
        if (!need(base + 8 + 8 * count)) return false;
        for (uint64_t k = 0; k < count; ++k) branch(pc, s4At(c, base + 8 + 8 * k + 4));
    }
    return true;
}

bool CodeWalk::decodeWide(size_t pc, size_t& len, bool& fallsThrough) {
    size_t n = c.size();
    len = 2;
    if (n - pc < 2) return fail("wide no fim do código");
    uint8_t sub = c[pc + 1];
    switch (sub) {
    case 21: case 23: case 25: case 54: case 56: case 58:
        len = 4;
        return len <= n - pc ? local(u2At(c, pc + 2), false)
                             : fail("wide ultrapassa o fim do código");
    case 22: case 24: case 55: case 57:
        len = 4;
        return len <= n - pc ? local(u2At(c, pc + 2), true)
                             : fail("wide ultrapassa o fim do código");
    case 132:  // iinc
        len = 6;
        return len <= n - pc ? local(u2At(c, pc + 2), false)
                             : fail("wide ultrapassa o fim do código");
    case 169:  // ret: the target is checked when it runs (Method::isInstructionStart)
        len = 4;
        fallsThrough = false;
        return len <= n - pc ? local(u2At(c, pc + 2), false)
                             : fail("wide ultrapassa o fim do código");
    default:  // not a wide form: fatal when run
        fallsThrough = false;
        return true;
    }
}

}  // namespace

std::string checkClass(ParsedClass& pc) {
    const std::vector<CPEntry>& cp = pc.cp;
    std::string err = checkPool(cp);
    if (!err.empty()) return err;
    if (!isTag(cp, pc.thisClass, kCpClass)) return "this_class inválido";
    if (pc.superClass != 0 && !isTag(cp, pc.superClass, kCpClass)) return "superclasse inválida";
    for (uint16_t i : pc.interfaces)
        if (!isTag(cp, i, kCpClass)) return "interface inválida";
    for (const FieldInfo& f : pc.fields) {
        if (!isFieldDescriptor(f.desc)) return "descritor de campo inválido: " + f.name + " " + f.desc;
        if (f.constantValue >= cp.size()) return "ConstantValue inválido em " + f.name;
    }
    for (auto& m : pc.methods) {
        if (!isMethodDescriptor(m->desc)) return "descritor de método inválido: " + m->name + m->desc;
        if (m->code.empty()) continue;
        int32_t params = m->argSlots + (m->isStatic ? 0 : 1);
        if (m->maxLocals < params) return m->name + m->desc + ": maxLocals menor que os argumentos";
        err = CodeWalk(cp, *m).run();
        if (!err.empty()) return err;
    }
    return {};
}

}  // namespace vt
