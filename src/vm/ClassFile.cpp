// Class-file reader: turns the bytes of a .class file into a ParsedClass.
#include "ClassFile.h"

#include <stdexcept>

namespace vt {

namespace {

// Big-endian reader over a byte range. Every read is bounds-checked; reading
// past the end throws std::out_of_range, which parseClassFile turns into an
// error value (it never leaves this file).
struct Rd {
    const uint8_t* p;
    size_t size;
    size_t pos = 0;

    Rd(const uint8_t* data, size_t n) : p(data), size(n) {}

    // Compares n with the bytes left instead of computing pos + n, so a length near 4 GiB read by
    // u4 cannot wrap around. pos never passes size, so size - pos never underflows.
    void need(size_t n) const {
        if (n > size - pos) throw std::out_of_range("class file truncated");
    }
    uint8_t u1() {
        need(1);
        return p[pos++];
    }
    uint16_t u2() {
        need(2);
        // Big-endian: the bytes 0x01 0x02 give 0x0102 = 258.
        uint16_t v = uint16_t(p[pos] << 8 | p[pos + 1]);
        pos += 2;
        return v;
    }
    uint32_t u4() {
        need(4);
        uint32_t v = uint32_t(p[pos]) << 24 | uint32_t(p[pos + 1]) << 16 |
                     uint32_t(p[pos + 2]) << 8 | uint32_t(p[pos + 3]);
        pos += 4;
        return v;
    }
    const uint8_t* take(size_t n) {
        need(n);
        const uint8_t* q = p + pos;
        pos += n;
        return q;
    }
    // A reader over the next `n` bytes, which this reader skips.
    Rd sub(size_t n) { return Rd(take(n), n); }
    bool atEnd() const { return pos == size; }
};

// Thrown inside the reader for structural faults other than truncation.
struct Bad {
    ClassFileError err;
};

[[noreturn]] void malformed(std::string detail) {
    Bad b;
    b.err.kind = ClassFileError::Malformed;
    b.err.detail = std::move(detail);
    throw b;
}

const std::string& utf8At(const std::vector<CPEntry>& cp, uint16_t index, const char* what) {
    // Index 0, indices past the pool, and the unusable slot after a Long or Double (tag 0) all
    // fail here, so callers only ever get real Utf8 entries.
    if (index == 0 || index >= cp.size() || cp[index].tag != kCpUtf8)
        malformed(std::string("índice de ") + what + " inválido: " + std::to_string(index));
    return cp[index].utf8;
}

void readConstantPool(Rd& r, std::vector<CPEntry>& cp) {
    // The count includes the unused index 0, so a count of 1 means a pool with no entries.
    uint16_t count = r.u2();
    if (count == 0) malformed("constant pool vazio");
    // Every entry takes at least one byte per index it fills: refuse counts
    // the remaining bytes cannot hold before allocating the pool.
    if (size_t(count - 1) > r.size - r.pos) throw std::out_of_range("class file truncated");
    cp.assign(count, CPEntry{});
    for (uint32_t i = 1; i < count; ++i) {
        CPEntry& e = cp[i];
        e.tag = r.u1();
        switch (e.tag) {
        case kCpUtf8: {
            uint16_t len = r.u2();
            const uint8_t* b = r.take(len);
            e.utf8.assign(reinterpret_cast<const char*>(b), len);
            break;
        }
        case kCpInteger:
        case kCpFloat:
            // A Float keeps its raw 32 bits, with no conversion.
            e.intValue = int32_t(r.u4());
            break;
        case kCpLong:
        case kCpDouble: {
            uint64_t hi = r.u4();
            uint64_t lo = r.u4();
            // Joins the two halves: hi 0x00000001 and lo 0x00000002 give 0x100000002.
            e.longValue = int64_t(hi << 32 | lo);
            ++i;  // the next index is unusable and stays default
            break;
        }
        case kCpClass:
        case kCpString:
            e.index1 = r.u2();
            break;
        case kCpFieldref:
        case kCpMethodref:
        case kCpInterfaceMethodref:
        case kCpNameAndType:
            e.index1 = r.u2();
            e.index2 = r.u2();
            break;
        // The read stops with the tag itself, since the length of an entry with an unknown tag
        // cannot be known.
        default: {
            Bad b;
            b.err.kind = ClassFileError::UnknownTag;
            b.err.tag = e.tag;
            throw b;
        }
        }
    }
}

void readFields(Rd& r, const std::vector<CPEntry>& cp, std::vector<FieldInfo>& fields) {
    uint16_t count = r.u2();
    fields.resize(count);
    for (FieldInfo& f : fields) {
        f.accessFlags = r.u2();
        f.name = utf8At(cp, r.u2(), "nome de campo");
        f.desc = utf8At(cp, r.u2(), "descritor de campo");
        f.isStatic = (f.accessFlags & kAccStatic) != 0;
        // Only the first character is tested here, and an empty descriptor counts as not a
        // reference.
        f.isRef = !f.desc.empty() && (f.desc[0] == 'L' || f.desc[0] == '[');
        uint16_t attrs = r.u2();
        for (uint16_t a = 0; a < attrs; ++a) {
            const std::string& an = utf8At(cp, r.u2(), "nome de atributo");
            // The outer reader skips the whole attribute however much of the body is read, so
            // other attributes are passed over unread. A ConstantValue shorter than two bytes
            // throws truncation, and when there are several, the last one wins.
            Rd body = r.sub(r.u4());
            if (an == "ConstantValue") f.constantValue = body.u2();
        }
    }
}

// Takes the reader by value: it covers exactly the Code attribute body that readMethods cut out.
void readCode(Rd body, Method& m) {
    m.maxStack = body.u2();
    m.maxLocals = body.u2();
    uint32_t len = body.u4();
    // Empty code is refused, and so is a length above 65535, so every pc fits the uint16_t fields
    // of ExcEntry.
    if (len == 0 || len > 65535) malformed("tamanho de código inválido em " + m.name + m.desc);
    const uint8_t* code = body.take(len);
    m.code.assign(code, code + len);
    uint16_t excCount = body.u2();
    m.exceptionTable.resize(excCount);
    for (ExcEntry& e : m.exceptionTable) {
        e.startPc = body.u2();
        e.endPc = body.u2();
        e.handlerPc = body.u2();
        e.catchType = body.u2();
    }
    uint16_t attrs = body.u2();
    for (uint16_t a = 0; a < attrs; ++a) {
        // Nested attributes are skipped by name index and length, unread.
        body.u2();
        body.take(body.u4());
    }
    // The declared attribute length must match the contents exactly. Leftover bytes make the Code
    // attribute malformed.
    if (!body.atEnd()) malformed("atributo Code com tamanho errado em " + m.name + m.desc);
}

void readMethods(Rd& r, const std::vector<CPEntry>& cp,
                 std::vector<std::unique_ptr<Method>>& methods) {
    uint16_t count = r.u2();
    methods.reserve(count);
    for (uint16_t k = 0; k < count; ++k) {
        auto m = std::make_unique<Method>();
        m->accessFlags = r.u2();
        m->name = utf8At(cp, r.u2(), "nome de método");
        m->desc = utf8At(cp, r.u2(), "descritor de método");
        m->isStatic = (m->accessFlags & kAccStatic) != 0;
        // Runs on a descriptor that has not yet been checked, which relies on slotsOfDesc never
        // reading outside it.
        m->retSlots = slotsOfDesc(m->desc, m->argSlots);
        uint16_t attrs = r.u2();
        bool haveCode = false;
        for (uint16_t a = 0; a < attrs; ++a) {
            const std::string& an = utf8At(cp, r.u2(), "nome de atributo");
            Rd body = r.sub(r.u4());
            if (an == "Code") {
                // A second Code attribute is refused instead of overwriting the first.
                if (haveCode) malformed("atributo Code repetido em " + m->name + m->desc);
                haveCode = true;
                readCode(body, *m);
            }
        }
        // A method with no Code attribute keeps empty code. Methods stay in file order.
        methods.push_back(std::move(m));
    }
}

}  // namespace

ClassFileError parseClassFile(const uint8_t* data, size_t size, ParsedClass& out) {
    try {
        Rd r(data, size);
        // A file under four bytes reports BadMagic rather than truncation.
        if (size < 4 || r.u4() != 0xCAFEBABEu) {
            ClassFileError e;
            e.kind = ClassFileError::BadMagic;
            e.detail = "magic inválido";
            return e;
        }
        r.u2();  // minor version
        r.u2();  // major version
        // The pool has to come first: field and method names resolve against it through utf8At.
        readConstantPool(r, out.cp);
        out.accessFlags = r.u2();
        // The class, superclass and interface indices are stored here without any check.
        out.thisClass = r.u2();
        out.superClass = r.u2();
        uint16_t ifCount = r.u2();
        out.interfaces.resize(ifCount);
        for (uint16_t& i : out.interfaces) i = r.u2();
        readFields(r, out.cp, out.fields);
        readMethods(r, out.cp, out.methods);
        uint16_t attrs = r.u2();
        for (uint16_t a = 0; a < attrs; ++a) {
            r.u2();
            r.take(r.u4());
        }
        return {};
    } catch (const std::out_of_range&) {
        ClassFileError e;
        e.kind = ClassFileError::Malformed;
        e.detail = "arquivo truncado";
        return e;
    } catch (Bad& b) {
        // A Bad already holds a finished Malformed or UnknownTag error, which is moved out to the
        // caller.
        return std::move(b.err);
    }
}

}  // namespace vt
