// java.io.ByteArrayOutputStream natives: a growable byte array.
#include <cstring>

#include "CoreLibrary.h"
#include "IoStreams.h"

namespace vt {

namespace {

// Every native here reaches the stream's host state through this, from the receiver in args[0];
// the Java arguments follow from args[1].
Baos* self(VM& vm, Value* args) { return hostObject<Baos>(vm, args[0], Kind::ByteArrayOutput); }

// <init>:()V
void ByteArrayOutputStream_init(VM& vm, Value* args, Value* result) {
    // A new stream starts with an empty buffer, whatever the host object held before.
    self(vm, args)->buf.clear();
}

// write:([BII)V
void ByteArrayOutputStream_write(VM& vm, Value* args, Value* result) {
    // args[2] and args[3] are the offset and length within the array in args[1], passed on
    // unchanged.
    appendFromArray(vm, self(vm, args), args[1].ref, args[2].i, args[3].i);
}

// write:([B)V
void ByteArrayOutputStream_write_1(VM& vm, Value* args, Value* result) {
    Baos* out = self(vm, args);
    Array* b = arrayArg(vm, args[1]);
    // The whole array goes through the same path as write:([BII)V, with offset 0 and length
    // b->length.
    appendFromArray(vm, out, b, 0, b->length);
}

// write:(I)V -- the low 8 bits.
void ByteArrayOutputStream_write_2(VM& vm, Value* args, Value* result) {
    Baos* out = self(vm, args);
    SizeCharge charge(vm, out);
    // The cast keeps the low 8 bits, so 0x1FF appends 0xFF; the charge object stays alive across
    // the push_back, so the byte is added within its scope.
    out->buf.push_back(uint8_t(args[1].i));
}

// toByteArray:()[B -- a new array with a copy of the contents.
void ByteArrayOutputStream_toByteArray(VM& vm, Value* args, Value* result) {
    Baos* out = self(vm, args);
    Array* copy = vm.newArray('B', int32_t(out->buf.size()));
    // An empty buffer yields a zero-length array and skips the copy, since data() of an empty
    // vector may be null.
    if (!out->buf.empty()) std::memcpy(copy->data.data(), out->buf.data(), out->buf.size());
    *result = Value::ofRef(copy);
}

// reset:()V -- empties the buffer.
void ByteArrayOutputStream_reset(VM& vm, Value* args, Value* result) {
    // After this, size() returns 0 and toByteArray gives an empty array.
    self(vm, args)->buf.clear();
}

// size:()I
void ByteArrayOutputStream_size(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(int32_t(self(vm, args)->buf.size()));
}

// close:()V, flush:()V -- nothing is buffered elsewhere.
void ByteArrayOutputStream_close(VM& vm, Value* args, Value* result) {}
void ByteArrayOutputStream_flush(VM& vm, Value* args, Value* result) {}

// Each row names a native by class, method name and descriptor.
const NativeRow kByteArrayOutputStreamNatives[] = {
    {"java/io/ByteArrayOutputStream.<init>:()V", ByteArrayOutputStream_init},
    {"java/io/ByteArrayOutputStream.write:([BII)V", ByteArrayOutputStream_write},
    {"java/io/ByteArrayOutputStream.write:([B)V", ByteArrayOutputStream_write_1},
    {"java/io/ByteArrayOutputStream.write:(I)V", ByteArrayOutputStream_write_2},
    {"java/io/ByteArrayOutputStream.toByteArray:()[B", ByteArrayOutputStream_toByteArray},
    {"java/io/ByteArrayOutputStream.reset:()V", ByteArrayOutputStream_reset},
    {"java/io/ByteArrayOutputStream.size:()I", ByteArrayOutputStream_size},
    {"java/io/ByteArrayOutputStream.close:()V", ByteArrayOutputStream_close},
    {"java/io/ByteArrayOutputStream.flush:()V", ByteArrayOutputStream_flush},
};

}  // namespace

// Adds all nine rows of the table to the VM.
void registerByteArrayOutputStream(VM& vm) { addNatives(vm, kByteArrayOutputStreamNatives); }

}  // namespace vt
