// java.io.DataOutputStream natives: big-endian values and UTF strings appended to the buffer the chain ends in.
#include "ByteCodec.h"
#include "CoreLibrary.h"
#include "IoStreams.h"

namespace vt {

namespace {

// The buffer behind this stream; the walk starts at the receiver itself.
Baos* sink(VM& vm, Value* args) { return outputBuffer(vm, args[0].ref); }

// appendBigEndian into the sink's buffer, charging the heap for its growth.
void appendCharged(VM& vm, Baos* out, uint64_t value, int bytes) {
    SizeCharge charge(vm, out);
    appendBigEndian(out->buf, value, bytes);
}

// <init>:(Ljava/io/OutputStream;)V -- stores the stream; it is checked on use.
void DataOutputStream_init(VM& vm, Value* args, Value* result) {
    hostObject<Dos>(vm, args[0], Kind::DataOutput)->out = args[1].ref;
}

// writeByte:(I)V -- the low 8 bits.
void DataOutputStream_writeByte(VM& vm, Value* args, Value* result) {
    appendCharged(vm, sink(vm, args), uint32_t(args[1].i), 1);
}

// writeShort:(I)V -- the low 16 bits.
void DataOutputStream_writeShort(VM& vm, Value* args, Value* result) {
    appendCharged(vm, sink(vm, args), uint32_t(args[1].i), 2);
}

// writeInt:(I)V
void DataOutputStream_writeInt(VM& vm, Value* args, Value* result) {
    appendCharged(vm, sink(vm, args), uint32_t(args[1].i), 4);
}

// writeLong:(J)V
void DataOutputStream_writeLong(VM& vm, Value* args, Value* result) {
    appendCharged(vm, sink(vm, args), uint64_t(args[1].j), 8);
}

// writeBoolean:(Z)V -- 1 or 0.
void DataOutputStream_writeBoolean(VM& vm, Value* args, Value* result) {
    appendCharged(vm, sink(vm, args), args[1].i != 0 ? 1 : 0, 1);
}

// writeChar:(I)V -- the low 16 bits.
void DataOutputStream_writeChar(VM& vm, Value* args, Value* result) {
    appendCharged(vm, sink(vm, args), uint32_t(args[1].i), 2);
}

// writeUTF:(Ljava/lang/String;)V -- a 2-byte length, then the UTF-8 bytes;
// more than 65535 bytes raise UTFDataFormatException and write nothing.
void DataOutputStream_writeUTF(VM& vm, Value* args, Value* result) {
    Baos* out = sink(vm, args);
    if (!args[1].ref) vm.npe();
    SizeCharge charge(vm, out);
    if (!appendUtfFrame(out->buf, getStrUtf8(args[1].ref))) {
        vm.throwNew("java/io/UTFDataFormatException", "");
    }
}

// close:()V, flush:()V -- nothing is buffered.
void DataOutputStream_close(VM& vm, Value* args, Value* result) {}
void DataOutputStream_flush(VM& vm, Value* args, Value* result) {}

const NativeRow kDataOutputStreamNatives[] = {
    {"java/io/DataOutputStream.<init>:(Ljava/io/OutputStream;)V", DataOutputStream_init},
    {"java/io/DataOutputStream.writeByte:(I)V", DataOutputStream_writeByte},
    {"java/io/DataOutputStream.writeShort:(I)V", DataOutputStream_writeShort},
    {"java/io/DataOutputStream.writeInt:(I)V", DataOutputStream_writeInt},
    {"java/io/DataOutputStream.writeLong:(J)V", DataOutputStream_writeLong},
    {"java/io/DataOutputStream.writeBoolean:(Z)V", DataOutputStream_writeBoolean},
    {"java/io/DataOutputStream.writeChar:(I)V", DataOutputStream_writeChar},
    {"java/io/DataOutputStream.writeUTF:(Ljava/lang/String;)V", DataOutputStream_writeUTF},
    {"java/io/DataOutputStream.write:([B)V", OutputStream_write},
    {"java/io/DataOutputStream.write:([BII)V", OutputStream_write_1},
    {"java/io/DataOutputStream.write:(I)V", OutputStream_write_2},
    {"java/io/DataOutputStream.close:()V", DataOutputStream_close},
    {"java/io/DataOutputStream.flush:()V", DataOutputStream_flush},
};

}  // namespace

void registerDataOutputStream(VM& vm) { addNatives(vm, kDataOutputStreamNatives); }

}  // namespace vt
