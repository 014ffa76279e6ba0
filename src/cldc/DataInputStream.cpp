// java.io.DataInputStream natives: big-endian values and UTF strings read from the buffer the chain ends in.
#include "ByteCodec.h"
#include "CoreLibrary.h"
#include "IoStreams.h"

namespace vt {

namespace {

// The buffer behind this stream: the walk starts at the wrapped stream.
Bais* source(VM& vm, Value* args) {
    Dis* dis = hostObject<Dis>(vm, args[0], Kind::DataInput);
    return inputBuffer(vm, dis->in);
}

// A fixed-size big-endian read; EOFException (consuming nothing) when
// fewer than `count` bytes remain.
uint64_t readFixed(VM& vm, Value* args, int count) {
    Bais* in = source(vm, args);
    uint64_t value = 0;
    if (!readBigEndian(in->buf, in->pos, count, value)) vm.throwNew("java/io/EOFException", "");
    return value;
}

// <init>:(Ljava/io/InputStream;)V -- stores the stream; it is checked on use.
void DataInputStream_init(VM& vm, Value* args, Value* result) {
    hostObject<Dis>(vm, args[0], Kind::DataInput)->in = args[1].ref;
}

// readByte:()B
void DataInputStream_readByte(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(int8_t(readFixed(vm, args, 1)));
}

// readShort:()S
void DataInputStream_readShort(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(int16_t(readFixed(vm, args, 2)));
}

// readInt:()I
void DataInputStream_readInt(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(int32_t(readFixed(vm, args, 4)));
}

// readLong:()J
void DataInputStream_readLong(VM& vm, Value* args, Value* result) {
    *result = Value::ofLong(int64_t(readFixed(vm, args, 8)));
}

// readFully:([B)V -- exactly b.length bytes, or EOFException consuming nothing.
void DataInputStream_readFully(VM& vm, Value* args, Value* result) {
    Bais* in = source(vm, args);
    Array* b = arrayArg(vm, args[1]);
    if (remainingBytes(in) < b->length) vm.throwNew("java/io/EOFException", "");
    if (b->length > 0) readIntoArray(vm, in, b, 0, b->length);
}

// read:([B)I
void DataInputStream_read(VM& vm, Value* args, Value* result) {
    Bais* in = source(vm, args);
    Array* b = arrayArg(vm, args[1]);
    *result = Value::ofInt(readIntoArray(vm, in, b, 0, b->length));
}

// read:([BII)I
void DataInputStream_read_1(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(readIntoArray(vm, source(vm, args), args[1].ref, args[2].i, args[3].i));
}

// readUTF:()Ljava/lang/String; -- a 2-byte length, then that many UTF-8 bytes.
void DataInputStream_readUTF(VM& vm, Value* args, Value* result) {
    Bais* in = source(vm, args);
    std::string utf8;
    if (!readUtfFrame(in->buf, in->pos, utf8)) vm.throwNew("java/io/EOFException", "");
    *result = Value::ofRef(vm.newStrUtf8(utf8));
}

// reset:()V -- there is no mark: always back to the first byte.
void DataInputStream_reset(VM& vm, Value* args, Value* result) {
    source(vm, args)->pos = 0;
}

// skip:(J)J
void DataInputStream_skip(VM& vm, Value* args, Value* result) {
    *result = Value::ofLong(skipBytes(source(vm, args), args[1].j));
}

// close:()V -- nothing to release.
void DataInputStream_close(VM& vm, Value* args, Value* result) {}

const NativeRow kDataInputStreamNatives[] = {
    {"java/io/DataInputStream.<init>:(Ljava/io/InputStream;)V", DataInputStream_init},
    {"java/io/DataInputStream.readByte:()B", DataInputStream_readByte},
    {"java/io/DataInputStream.readShort:()S", DataInputStream_readShort},
    {"java/io/DataInputStream.readInt:()I", DataInputStream_readInt},
    {"java/io/DataInputStream.readLong:()J", DataInputStream_readLong},
    {"java/io/DataInputStream.readFully:([B)V", DataInputStream_readFully},
    {"java/io/DataInputStream.read:([B)I", DataInputStream_read},
    {"java/io/DataInputStream.read:([BII)I", DataInputStream_read_1},
    {"java/io/DataInputStream.readUTF:()Ljava/lang/String;", DataInputStream_readUTF},
    {"java/io/DataInputStream.reset:()V", DataInputStream_reset},
    {"java/io/DataInputStream.skip:(J)J", DataInputStream_skip},
    {"java/io/DataInputStream.close:()V", DataInputStream_close},
    {"java/io/DataInputStream.available:()I", InputStream_available},
};

}  // namespace

void registerDataInputStream(VM& vm) { addNatives(vm, kDataInputStreamNatives); }

}  // namespace vt
