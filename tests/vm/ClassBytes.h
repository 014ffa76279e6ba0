// Test helper: writes class files byte by byte, for cases no compiler emits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vt::test {

// Builds a class file in memory. Pool entries are added on demand and
// numbered in order (a long or double takes two indices); bytes() lays out
// the whole file with the given class and superclass names.
class ClassBytes {
public:
    // One exception-table row as method() writes it: start and end pc of the covered range, the
    // handler pc, and a pool index for the catch type. None of the four values is checked, so
    // tests can build rows the checker must refuse.
    struct Exc {
        uint16_t start, end, handler, type;
    };

    // Adds a Utf8 entry (tag 1, a two-byte length, then the characters copied as raw bytes) and
    // returns its index. Every call adds a new entry, so the same text asked for twice gets two
    // indices.
    uint16_t utf8(const std::string& s) {
        std::vector<uint8_t> e{1};
        put2(e, uint16_t(s.size()));
        e.insert(e.end(), s.begin(), s.end());
        return add(e, 1);
    }
    // Both add a fresh Utf8 first and then the entry naming it, so two indices are used per call.
    // On an empty pool, cls puts the name at 1 and returns 2.
    uint16_t cls(const std::string& name) { return ref1(7, utf8(name)); }
    uint16_t str(const std::string& s) { return ref1(8, utf8(s)); }
    // Writes the value's four bytes, high byte first.
    uint16_t integer(int32_t v) {
        std::vector<uint8_t> e{3};
        put4(e, uint32_t(v));
        return add(e, 1);
    }
    // Writes the high word, then the low word, with width 2 so the index after it stays unused.
    // After four Utf8 entries at 1–4, the long gets 5 and the next entry gets 7.
    uint16_t longConst(int64_t v) {
        std::vector<uint8_t> e{5};
        put4(e, uint32_t(uint64_t(v) >> 32));
        put4(e, uint32_t(v));
        return add(e, 2);
    }
    // Uses three indices: the name, the descriptor, then the name-and-type entry that is returned.
    uint16_t nat(const std::string& name, const std::string& desc) {
        return ref2(12, utf8(name), utf8(desc));
    }
    // Each ref call adds the class pair and the name-and-type triple anew, six indices in all, and
    // returns the last one.
    uint16_t fieldRef(const std::string& c, const std::string& name, const std::string& desc) {
        return ref2(9, cls(c), nat(name, desc));
    }
    uint16_t methodRef(const std::string& c, const std::string& name, const std::string& desc) {
        return ref2(10, cls(c), nat(name, desc));
    }
    // Any raw entry, e.g. a tag the reader must refuse.
    uint16_t raw(std::vector<uint8_t> entry, int width = 1) { return add(entry, width); }

    // A constantValue of 0 means no attribute. Any other value is written unchecked into one
    // ConstantValue attribute of length 2, which lets a test point past the pool.
    void field(uint16_t flags, const std::string& name, const std::string& desc,
               uint16_t constantValue = 0) {
        std::vector<uint8_t> f;
        put2(f, flags);
        put2(f, utf8(name));
        put2(f, utf8(desc));
        if (constantValue) {
            put2(f, 1);
            put2(f, utf8("ConstantValue"));
            put4(f, 2);
            put2(f, constantValue);
        } else {
            put2(f, 0);
        }
        fields.push_back(f);
    }

    // The Code length counts max_stack, max_locals, code_length, the code, the row count, 8 bytes
    // per row and the attribute count. For one code byte and no rows that is 2+2+4+1+2+2=13.
    void method(uint16_t flags, const std::string& name, const std::string& desc,
                uint16_t maxStack, uint16_t maxLocals, const std::vector<uint8_t>& code,
                const std::vector<Exc>& exc = {}) {
        std::vector<uint8_t> m;
        put2(m, flags);
        put2(m, utf8(name));
        put2(m, utf8(desc));
        put2(m, 1);
        put2(m, utf8("Code"));
        put4(m, uint32_t(2 + 2 + 4 + code.size() + 2 + 8 * exc.size() + 2));
        put2(m, maxStack);
        put2(m, maxLocals);
        put4(m, uint32_t(code.size()));
        m.insert(m.end(), code.begin(), code.end());
        put2(m, uint16_t(exc.size()));
        for (const Exc& e : exc) {
            put2(m, e.start);
            put2(m, e.end);
            put2(m, e.handler);
            put2(m, e.type);
        }
        put2(m, 0);
        methods.push_back(m);
    }
    // A method with zero attributes and so no Code attribute.
    void abstractMethod(uint16_t flags, const std::string& name, const std::string& desc) {
        std::vector<uint8_t> m;
        put2(m, flags);
        put2(m, utf8(name));
        put2(m, utf8(desc));
        put2(m, 0);
        methods.push_back(m);
    }

    // The this, super and interface class entries are appended to the pool only here, after all
    // earlier entries, and again on every call. An empty super writes index 0. The version bytes
    // give minor 3 and major 45, and the pool count written is next, one above the highest used
    // index.
    std::vector<uint8_t> bytes(const std::string& name, const std::string& super = "java/lang/Object",
                               const std::vector<std::string>& interfaces = {},
                               uint16_t flags = 0x21) {
        uint16_t thisIdx = cls(name);
        uint16_t superIdx = super.empty() ? 0 : cls(super);
        std::vector<uint16_t> ifIdx;
        for (const std::string& i : interfaces) ifIdx.push_back(cls(i));
        std::vector<uint8_t> out{0xCA, 0xFE, 0xBA, 0xBE, 0, 3, 0, 45};
        put2(out, next);
        out.insert(out.end(), pool.begin(), pool.end());
        put2(out, flags);
        put2(out, thisIdx);
        put2(out, superIdx);
        put2(out, uint16_t(ifIdx.size()));
        for (uint16_t i : ifIdx) put2(out, i);
        put2(out, uint16_t(fields.size()));
        for (auto& f : fields) out.insert(out.end(), f.begin(), f.end());
        put2(out, uint16_t(methods.size()));
        for (auto& m : methods) out.insert(out.end(), m.begin(), m.end());
        put2(out, 0);
        return out;
    }

    // Big-endian, high byte first; put4 builds on it the same way.
    static void put2(std::vector<uint8_t>& v, uint16_t x) {
        v.push_back(uint8_t(x >> 8));
        v.push_back(uint8_t(x));
    }
    static void put4(std::vector<uint8_t>& v, uint32_t x) {
        put2(v, uint16_t(x >> 16));
        put2(v, uint16_t(x));
    }

private:
    // Returns the index the entry gets, then advances by its width.
    uint16_t add(const std::vector<uint8_t>& e, int width) {
        pool.insert(pool.end(), e.begin(), e.end());
        uint16_t idx = next;
        next = uint16_t(next + width);
        return idx;
    }
    uint16_t ref1(uint8_t tag, uint16_t a) {
        std::vector<uint8_t> e{tag};
        put2(e, a);
        return add(e, 1);
    }
    uint16_t ref2(uint8_t tag, uint16_t a, uint16_t b) {
        std::vector<uint8_t> e{tag};
        put2(e, a);
        put2(e, b);
        return add(e, 1);
    }

    // The entries laid end to end in index order, without the count.
    std::vector<uint8_t> pool;
    // Index 0 is never an entry, so numbering starts at 1. This value is also the pool count that
    // bytes() writes.
    uint16_t next = 1;
    std::vector<std::vector<uint8_t>> fields;
    std::vector<std::vector<uint8_t>> methods;
};

}  // namespace vt::test
