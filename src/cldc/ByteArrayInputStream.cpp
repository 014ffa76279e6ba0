// java.io.ByteArrayInputStream natives: a private copy of the bytes and a read position.
#include "CoreLibrary.h"
#include "IoStreams.h"

namespace vt {

namespace {

Bais* self(VM& vm, Value* args) { return hostObject<Bais>(vm, args[0], Kind::ByteArrayInput); }

// <init>:([B)V -- copies the array, so later writes to it are not seen.
void ByteArrayInputStream_init(VM& vm, Value* args, Value* result) {
    Bais* in = self(vm, args);
    Array* b = arrayArg(vm, args[1]);
    const uint8_t* first = b->data.data();
    in->buf.assign(first, first + b->length);
    in->pos = 0;
    // Registration charged the empty stream; charge the copy as well.
    vm.allocatedBytes += in->buf.size();
}

// read:([BII)I
void ByteArrayInputStream_read(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(readIntoArray(vm, self(vm, args), args[1].ref, args[2].i, args[3].i));
}

// read:()I
void ByteArrayInputStream_read_1(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(readOneByte(self(vm, args)));
}

// close:()V -- nothing to release.
void ByteArrayInputStream_close(VM& vm, Value* args, Value* result) {}

const NativeRow kByteArrayInputStreamNatives[] = {
    {"java/io/ByteArrayInputStream.<init>:([B)V", ByteArrayInputStream_init},
    {"java/io/ByteArrayInputStream.read:([BII)I", ByteArrayInputStream_read},
    {"java/io/ByteArrayInputStream.read:()I", ByteArrayInputStream_read_1},
    {"java/io/ByteArrayInputStream.close:()V", ByteArrayInputStream_close},
};

}  // namespace

void registerByteArrayInputStream(VM& vm) { addNatives(vm, kByteArrayInputStreamNatives); }

}  // namespace vt
