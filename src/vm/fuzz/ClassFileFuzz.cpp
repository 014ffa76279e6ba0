// libFuzzer target: arbitrary bytes as a class file through the reader and the structure check.
//
// Oracle: a class the check accepts must decode the way the interpreter
// decodes it without one out-of-range access. The re-decoding below is
// written independently of the checker and reads through .at(), so any
// index the check let through that is out of range ends the run with an
// uncaught exception, which libFuzzer reports as a crash. The loader's
// fusion pass then runs over the accepted code under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "ClassFile.h"
#include "Fuse.h"

namespace {

using vt::CPEntry;

int32_t s4(const std::vector<uint8_t>& c, size_t at) {
    return int32_t(uint32_t(c.at(at)) << 24 | uint32_t(c.at(at + 1)) << 16 |
                   uint32_t(c.at(at + 2)) << 8 | uint32_t(c.at(at + 3)));
}
uint16_t u2(const std::vector<uint8_t>& c, size_t at) { return uint16_t(c.at(at) << 8 | c.at(at + 1)); }

void require(bool ok) {
    if (!ok) throw std::logic_error("accepted class fails re-decoding");
}

// The interpreter's view of one pool reference: resolve class and names.
void touchRef(const std::vector<CPEntry>& cp, uint16_t index) {
    const CPEntry& e = cp.at(index);
    switch (e.tag) {
    case vt::kCpClass:
    case vt::kCpString:
        (void)cp.at(e.index1).utf8.size();
        break;
    case vt::kCpFieldref:
    case vt::kCpMethodref:
    case vt::kCpInterfaceMethodref: {
        require(cp.at(e.index1).tag == vt::kCpClass);
        (void)cp.at(cp.at(e.index1).index1).utf8.size();
        const CPEntry& nat = cp.at(e.index2);
        int args = 0;
        vt::slotsOfDesc(cp.at(nat.index2).utf8, args);
        (void)cp.at(nat.index1).utf8.size();
        break;
    }
    default:
        break;
    }
}

void decodeMethod(const std::vector<CPEntry>& cp, const vt::Method& m) {
    const std::vector<uint8_t>& c = m.code;
    std::vector<char> start(c.size(), 0);
    std::vector<int64_t> targets;
    for (size_t pc = 0; pc < c.size();) {
        start[pc] = 1;
        uint8_t op = c[pc];
        size_t len = 1;
        if (op == 16 || op == 18 || (op >= 21 && op <= 25) || (op >= 54 && op <= 58) || op == 169 ||
            op == 188) {
            len = 2;
            if (op == 18) touchRef(cp, c.at(pc + 1));
            if ((op >= 21 && op <= 25) || (op >= 54 && op <= 58)) require(c.at(pc + 1) < m.maxLocals);
        } else if (op == 17 || op == 19 || op == 20 || op == 132 || (op >= 153 && op <= 168) ||
                   (op >= 178 && op <= 184) || op == 187 || op == 189 || op == 192 || op == 193 ||
                   op == 198 || op == 199) {
            len = 3;
            (void)c.at(pc + 2);
            if ((op >= 153 && op <= 168) || op == 198 || op == 199)
                targets.push_back(int64_t(pc) + int16_t(u2(c, pc + 1)));
            if (op == 19 || op == 20 || (op >= 178 && op <= 184) || op == 187 || op == 189 || op == 192 || op == 193)
                touchRef(cp, u2(c, pc + 1));
        } else if (op == 185 || op == 186 || op == 200 || op == 201) {
            len = 5;
            (void)c.at(pc + 4);
            if (op >= 200) targets.push_back(int64_t(pc) + s4(c, pc + 1));
            if (op == 185) touchRef(cp, u2(c, pc + 1));
        } else if (op == 197) {
            len = 4;
            touchRef(cp, u2(c, pc + 1));
            require(c.at(pc + 3) >= 1);
        } else if (op == 170 || op == 171) {
            size_t base = (pc + 4) & ~size_t(3);
            targets.push_back(int64_t(pc) + s4(c, base));
            if (op == 170) {
                int64_t low = s4(c, base + 4), high = s4(c, base + 8);
                for (int64_t k = 0; k <= high - low; ++k) targets.push_back(int64_t(pc) + s4(c, base + 12 + 4 * size_t(k)));
                len = base + 12 + 4 * size_t(high - low + 1) - pc;
            } else {
                int32_t n = s4(c, base + 4);
                if (n < 0) n = 0;
                for (int32_t k = 0; k < n; ++k) targets.push_back(int64_t(pc) + s4(c, base + 12 + 8 * size_t(k)));
                len = base + 8 + 8 * size_t(n) - pc;
            }
        } else if (op == 196) {
            uint8_t sub = c.at(pc + 1);
            len = sub == 132 ? 6 : 4;
            if ((sub >= 21 && sub <= 25) || (sub >= 54 && sub <= 58) || sub == 132 || sub == 169) {
                (void)c.at(pc + len - 1);
                require(u2(c, pc + 2) < m.maxLocals);
            } else {
                len = 2;
            }
        }
        pc += len;
    }
    for (int64_t t : targets) require(t >= 0 && start.at(size_t(t)));
    for (const vt::ExcEntry& e : m.exceptionTable) {
        require(start.at(e.handlerPc) && e.startPc < e.endPc && e.endPc <= c.size());
        if (e.catchType) touchRef(cp, e.catchType);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vt::ParsedClass parsed;
    if (vt::parseClassFile(data, size, parsed)) return 0;
    if (!vt::checkClass(parsed).empty()) return 0;
    const std::vector<CPEntry>& cp = parsed.cp;
    touchRef(cp, parsed.thisClass);
    if (parsed.superClass) touchRef(cp, parsed.superClass);
    for (uint16_t i : parsed.interfaces) touchRef(cp, i);
    for (const vt::FieldInfo& f : parsed.fields)
        if (f.constantValue) touchRef(cp, f.constantValue);
    for (const auto& m : parsed.methods) {
        int args = 0;
        vt::slotsOfDesc(m->desc, args);
        if (m->code.empty()) continue;
        decodeMethod(cp, *m);
        vt::fuseInstructions(cp, *m);  // the loader's next step over the same code
    }
    return 0;
}
