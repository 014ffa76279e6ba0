// java.lang.StringBuffer natives. The appending natives return the buffer.
#include <algorithm>
#include <cstring>

#include "CoreLibrary.h"
#include "JavaInt.h"
#include "NativeSupport.h"
#include "ObjectText.h"

namespace vt {

namespace {

// Every native here fetches the receiver through this check before touching its text.
SB* self(VM& vm, Value* args) { return hostObject<SB>(vm, args[0], Kind::StringBuffer); }

// Index errors of the buffer carry an empty message.
[[noreturn]] void throwStringIndex(VM& vm) {
    vm.throwNew("java/lang/StringIndexOutOfBoundsException", "");
}

// <init>:()V
void StringBuffer_init(VM& vm, Value* args, Value* result) {
    // Called only for its check: a null or wrong-kind receiver is rejected at construction.
    self(vm, args);
}

// <init>:(Ljava/lang/String;)V
void StringBuffer_init_str(VM& vm, Value* args, Value* result) {
    // The source String is checked first, so a null argument raises NullPointerException here.
    // append(String) instead appends "null".
    Str* src = hostObject<Str>(vm, args[1], Kind::String);
    SB* sb = self(vm, args);
    SizeCharge charge(vm, sb);
    sb->chars = src->chars;
}

// append:([C)Ljava/lang/StringBuffer;
void StringBuffer_append_chars(VM& vm, Value* args, Value* result) {
    SB* sb = self(vm, args);
    Array* c = arrayArg(vm, args[1]);
    // The old length is taken before growing. The array is then copied into the new tail: "ab"
    // plus ['c','d'] resizes to 4 and copies to index 2.
    size_t at = sb->chars.size();
    SizeCharge charge(vm, sb);
    sb->chars.resize(at + size_t(c->length));
    if (c->length > 0) std::memcpy(sb->chars.data() + at, c->chars(), 2 * size_t(c->length));
    *result = Value::ofRef(sb);
}

// append:(C)Ljava/lang/StringBuffer;
void StringBuffer_append_char(VM& vm, Value* args, Value* result) {
    SB* sb = self(vm, args);
    SizeCharge charge(vm, sb);
    // The char argument is cut to its low 16 bits before appending.
    sb->chars += char16_t(uint16_t(args[1].i));
    *result = Value::ofRef(sb);
}

// append:(I)Ljava/lang/StringBuffer;
void StringBuffer_append_int(VM& vm, Value* args, Value* result) {
    SB* sb = self(vm, args);
    SizeCharge charge(vm, sb);
    sb->chars += decimalText(args[1].i);
    *result = Value::ofRef(sb);
}

// append:(Ljava/lang/Object;)Ljava/lang/StringBuffer; -- may run the
// object's toString; the buffer stays reachable through the argument slots
void StringBuffer_append_obj(VM& vm, Value* args, Value* result) {
    SB* sb = self(vm, args);
    // objectText may run Java code, so it runs before the SizeCharge is declared. The charge then
    // covers only the append.
    std::u16string text = objectText(vm, args[1].ref);
    SizeCharge charge(vm, sb);
    sb->chars += text;
    *result = Value::ofRef(sb);
}

// append:(Ljava/lang/String;)Ljava/lang/StringBuffer; -- null appends "null"
void StringBuffer_append_str(VM& vm, Value* args, Value* result) {
    SB* sb = self(vm, args);
    Str* s = asStr(args[1].ref);
    SizeCharge charge(vm, sb);
    // A null argument leaves s null, so the four units of "null" are appended.
    sb->chars += s ? s->chars : u"null";
    *result = Value::ofRef(sb);
}

// charAt:(I)C
void StringBuffer_charAt(VM& vm, Value* args, Value* result) {
    SB* sb = self(vm, args);
    int32_t i = args[1].i;
    if (i < 0 || size_t(i) >= sb->chars.size()) throwStringIndex(vm);
    *result = Value::ofInt(uint16_t(sb->chars[size_t(i)]));
}

// delete:(II)Ljava/lang/StringBuffer; -- end is clamped to the length
void StringBuffer_delete(VM& vm, Value* args, Value* result) {
    SB* sb = self(vm, args);
    int32_t start = args[1].i;
    int32_t end = args[2].i;
    // start may equal the length, which deletes nothing. end past the length is clamped on the
    // next line: "abc".delete(1, 10) leaves "a".
    if (start < 0 || end < start || size_t(start) > sb->chars.size()) throwStringIndex(vm);
    size_t stop = std::min(size_t(end), sb->chars.size());
    sb->chars.erase(size_t(start), stop - size_t(start));
    *result = Value::ofRef(sb);
}

// getChars:(II[CI)V -- chars [b, e) into dst from position d
void StringBuffer_getChars(VM& vm, Value* args, Value* result) {
    SB* sb = self(vm, args);
    int32_t begin = args[1].i;
    int32_t end = args[2].i;
    int32_t at = args[4].i;
    // The source range is checked before the destination is fetched. A bad range throws
    // StringIndexOutOfBoundsException even when dst is null.
    if (begin < 0 || end < begin || size_t(end) > sb->chars.size()) throwStringIndex(vm);
    Array* dst = arrayArg(vm, args[3]);
    // end - begin cannot overflow, because 0 <= begin <= end <= length has already been checked.
    // The destination range is tested in 64 bits.
    if (!sliceInBounds(at, end - begin, dst->length)) {
        vm.throwNew("java/lang/ArrayIndexOutOfBoundsException", "");
    }
    // Copies 2 bytes per char, skipping the copy for an empty range.
    if (end > begin) std::memcpy(dst->chars() + at, sb->chars.data() + begin, 2 * size_t(end - begin));
}

// length:()I
void StringBuffer_length(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(int32_t(self(vm, args)->chars.size()));
}

// setCharAt:(IC)V
void StringBuffer_setCharAt(VM& vm, Value* args, Value* result) {
    SB* sb = self(vm, args);
    int32_t i = args[1].i;
    if (i < 0 || size_t(i) >= sb->chars.size()) throwStringIndex(vm);
    // Replaces one unit in place. The length is unchanged, so no SizeCharge is needed.
    sb->chars[size_t(i)] = char16_t(uint16_t(args[2].i));
}

// toString:()Ljava/lang/String;
void StringBuffer_toString(VM& vm, Value* args, Value* result) {
    *result = Value::ofRef(vm.newStr(self(vm, args)->chars));
}

// Keys pair the class's internal name with name:descriptor. The appending rows all return the
// buffer itself.
const NativeRow kStringBufferNatives[] = {
    {"java/lang/StringBuffer.<init>:()V", StringBuffer_init},
    {"java/lang/StringBuffer.<init>:(Ljava/lang/String;)V", StringBuffer_init_str},
    {"java/lang/StringBuffer.append:([C)Ljava/lang/StringBuffer;", StringBuffer_append_chars},
    {"java/lang/StringBuffer.append:(C)Ljava/lang/StringBuffer;", StringBuffer_append_char},
    {"java/lang/StringBuffer.append:(I)Ljava/lang/StringBuffer;", StringBuffer_append_int},
    {"java/lang/StringBuffer.append:(Ljava/lang/Object;)Ljava/lang/StringBuffer;", StringBuffer_append_obj},
    {"java/lang/StringBuffer.append:(Ljava/lang/String;)Ljava/lang/StringBuffer;", StringBuffer_append_str},
    {"java/lang/StringBuffer.charAt:(I)C", StringBuffer_charAt},
    {"java/lang/StringBuffer.delete:(II)Ljava/lang/StringBuffer;", StringBuffer_delete},
    {"java/lang/StringBuffer.getChars:(II[CI)V", StringBuffer_getChars},
    {"java/lang/StringBuffer.length:()I", StringBuffer_length},
    {"java/lang/StringBuffer.setCharAt:(IC)V", StringBuffer_setCharAt},
    {"java/lang/StringBuffer.toString:()Ljava/lang/String;", StringBuffer_toString},
};

}  // namespace

// addNatives assigns, so these functions replace any earlier ones under the same keys.
void registerStringBuffer(VM& vm) {
    addNatives(vm, kStringBufferNatives);
}

}  // namespace vt
