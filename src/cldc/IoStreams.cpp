// Shared parts of the java.io natives: walking stream chains to their byte arrays, reads and slice writes.
#include "IoStreams.h"

#include <algorithm>
#include <cstring>

namespace vt {

namespace {

// Resolves a stream object to the byte array at the end of its chain by following DataInputStream
// or DataOutputStream links, then reads from or appends to that array. Reads move the Bais
// position forward and never past the end of the buffer. Appends grow the Baos buffer under a
// SizeCharge. className only supplies the class name for the fatal message about an unsupported
// stream kind.
std::string className(const Object* obj) {
    return obj->cls ? obj->cls->name : std::string("?");
}

}  // namespace

Bais* inputBuffer(VM& vm, Object* start) {
    // Streams can only wrap streams that existed before them, so a chain
    // cannot loop back on itself.
    Object* link = start;
    for (;;) {
        if (!link) vm.npe();
        if (link->kind == Kind::ByteArrayInput) return static_cast<Bais*>(link);
        if (link->kind != Kind::DataInput) {
            VM::fatal("DataInputStream wrap de stream não suportado: " + className(link));
        }
        link = static_cast<Dis*>(link)->in;
    }
}

Baos* outputBuffer(VM& vm, Object* start) {
    Object* link = start;
    for (;;) {
        if (!link) vm.npe();
        // Same walk as inputBuffer; the chain ends only at a ByteArrayOutputStream.
        if (link->kind == Kind::ByteArrayOutput) return static_cast<Baos*>(link);
        if (link->kind != Kind::DataOutput) {
            VM::fatal("getUnderlyingBaos: stream não suportado: " + className(link));
        }
        link = static_cast<Dos*>(link)->out;
    }
}

int64_t remainingBytes(const Bais* in) {
    // Clamped at zero, so a position past the end counts as nothing left.
    int64_t left = int64_t(in->buf.size()) - int64_t(in->pos);
    return left > 0 ? left : 0;
}

int32_t readOneByte(Bais* in) {
    if (remainingBytes(in) == 0) return -1;
    return in->buf[size_t(in->pos++)];
}

int32_t readIntoArray(VM& vm, Bais* in, Object* b, int32_t off, int32_t len) {
    Array* array = arrayArg(vm, Value::ofRef(b));
    if (!sliceInBounds(off, len, array->length)) {
        vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", "");
    }
    int64_t left = remainingBytes(in);
    // This test comes before len is used, so a zero-length read at the end still returns -1.
    if (left == 0) return -1;
    // Fits int32 because it is at most len; e.g. len 10 with 4 bytes left copies 4 and returns 4.
    int32_t count = int32_t(std::min<int64_t>(len, left));
    if (count > 0) std::memcpy(array->data.data() + off, in->buf.data() + in->pos, size_t(count));
    in->pos += count;
    return count;
}

int64_t skipBytes(Bais* in, int64_t n) {
    if (n <= 0) return 0;
    int64_t count = std::min(n, remainingBytes(in));
    // count never exceeds the bytes remaining in the buffer, so narrowing to int32 keeps its
    // value.
    in->pos += int32_t(count);
    return count;
}

void appendFromArray(VM& vm, Baos* out, Object* b, int32_t off, int32_t len) {
    Array* array = arrayArg(vm, Value::ofRef(b));
    if (!sliceInBounds(off, len, array->length)) {
        vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", "");
    }
    const uint8_t* first = array->data.data() + off;
    // Created before the insert, so the buffer's growth falls within its scope.
    SizeCharge charge(vm, out);
    out->buf.insert(out->buf.end(), first, first + len);
}

}  // namespace vt
