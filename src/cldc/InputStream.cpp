// java.io.InputStream natives. Every input stream the host makes is a byte array with a read position,
// so these read through the chain that starts at the receiver itself.
#include "CoreLibrary.h"
#include "IoStreams.h"

namespace vt {

// available:()I -- also DataInputStream.available.
void InputStream_available(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(int32_t(remainingBytes(inputBuffer(vm, args[0].ref))));
}

namespace {

// read:()I
void InputStream_read(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(readOneByte(inputBuffer(vm, args[0].ref)));
}

// read:([B)I
void InputStream_read_1(VM& vm, Value* args, Value* result) {
    Bais* in = inputBuffer(vm, args[0].ref);
    Array* b = arrayArg(vm, args[1]);
    *result = Value::ofInt(readIntoArray(vm, in, b, 0, b->length));
}

// skip:(J)J
void InputStream_skip(VM& vm, Value* args, Value* result) {
    *result = Value::ofLong(skipBytes(inputBuffer(vm, args[0].ref), args[1].j));
}

// close:()V -- nothing to release.
void InputStream_close(VM& vm, Value* args, Value* result) {}

const NativeRow kInputStreamNatives[] = {
    {"java/io/InputStream.read:()I", InputStream_read},
    {"java/io/InputStream.read:([B)I", InputStream_read_1},
    {"java/io/InputStream.skip:(J)J", InputStream_skip},
    {"java/io/InputStream.close:()V", InputStream_close},
    {"java/io/InputStream.available:()I", InputStream_available},
};

}  // namespace

void registerInputStream(VM& vm) { addNatives(vm, kInputStreamNatives); }

}  // namespace vt
