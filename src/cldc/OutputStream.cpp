// java.io.OutputStream natives. Every output stream the host makes is a growable byte array,
// so these write through the chain that starts at the receiver itself.
#include "CoreLibrary.h"
#include "IoStreams.h"

namespace vt {

// write:([B)V -- also DataOutputStream.write.
void OutputStream_write(VM& vm, Value* args, Value* result) {
    Baos* out = outputBuffer(vm, args[0].ref);
    Array* b = arrayArg(vm, args[1]);
    appendFromArray(vm, out, b, 0, b->length);
}

// write:([BII)V -- also DataOutputStream.write.
void OutputStream_write_1(VM& vm, Value* args, Value* result) {
    appendFromArray(vm, outputBuffer(vm, args[0].ref), args[1].ref, args[2].i, args[3].i);
}

// write:(I)V -- the low 8 bits; also DataOutputStream.write.
void OutputStream_write_2(VM& vm, Value* args, Value* result) {
    Baos* out = outputBuffer(vm, args[0].ref);
    SizeCharge charge(vm, out);
    out->buf.push_back(uint8_t(args[1].i));
}

namespace {

// close:()V, flush:()V -- nothing is buffered.
void OutputStream_close(VM& vm, Value* args, Value* result) {}
void OutputStream_flush(VM& vm, Value* args, Value* result) {}

const NativeRow kOutputStreamNatives[] = {
    {"java/io/OutputStream.write:([B)V", OutputStream_write},
    {"java/io/OutputStream.write:([BII)V", OutputStream_write_1},
    {"java/io/OutputStream.write:(I)V", OutputStream_write_2},
    {"java/io/OutputStream.close:()V", OutputStream_close},
    {"java/io/OutputStream.flush:()V", OutputStream_flush},
};

}  // namespace

void registerOutputStream(VM& vm) { addNatives(vm, kOutputStreamNatives); }

}  // namespace vt
