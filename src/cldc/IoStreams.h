// Shared parts of the java.io natives: the byte arrays behind stream chains and the natives several classes share.
#pragma once

#include <cstdint>

#include "NativeSupport.h"

namespace vt {

// The input buffer at the end of a chain: a ByteArrayInputStream ends the
// walk, a DataInputStream continues with the stream it wraps. A null link
// raises NullPointerException; any other stream stops the run (the host
// has no other input streams).
Bais* inputBuffer(VM& vm, Object* start);

// The output buffer at the end of a chain: a ByteArrayOutputStream ends the
// walk, a DataOutputStream continues. Null raises NullPointerException; any
// other stream stops the run.
Baos* outputBuffer(VM& vm, Object* start);

// Bytes left to read.
int64_t remainingBytes(const Bais* in);

// read(): the next byte as 0..255, or -1 at the end.
int32_t readOneByte(Bais* in);

// read(byte[] b, int off, int len): b null raises NullPointerException; a
// bad slice raises ArrayIndexOutOfBoundsException (empty message); at the
// end -1; else copies min(len, remaining) bytes and returns the count.
int32_t readIntoArray(VM& vm, Bais* in, Object* b, int32_t off, int32_t len);

// skip(long n): n <= 0 skips nothing; else min(n, remaining). Returns the count.
int64_t skipBytes(Bais* in, int64_t n);

// write(byte[] b, int off, int len): b null raises NullPointerException; a
// bad slice raises ArrayIndexOutOfBoundsException (empty message).
void appendFromArray(VM& vm, Baos* out, Object* b, int32_t off, int32_t len);

// Natives shared with the Data streams (their tables name these functions).
// InputStream.available ()I, also DataInputStream.available.
void InputStream_available(VM& vm, Value* args, Value* result);
// OutputStream.write ([B)V, ([BII)V and (I)V, also DataOutputStream.write.
void OutputStream_write(VM& vm, Value* args, Value* result);
void OutputStream_write_1(VM& vm, Value* args, Value* result);
void OutputStream_write_2(VM& vm, Value* args, Value* result);

}  // namespace vt
