// java.lang.String natives. A Str's text never changes once its constructor
// has run; every native that returns a String makes a new one, except
// valueOf(Object) given a String.
#include <algorithm>
#include <cstring>

#include "CoreLibrary.h"
#include "JavaInt.h"
#include "JavaStrings.h"
#include "NativeSupport.h"

namespace vt {

namespace {

Str* self(VM& vm, Value* args) { return hostObject<Str>(vm, args[0], Kind::String); }

// A String argument that must not be null.
Str* strArg(VM& vm, Value slot) { return hostObject<Str>(vm, slot, Kind::String); }

// Never returns. The message depends on the caller: the bad index for charAt and substring(I), and
// an empty text for the range checks.
[[noreturn]] void throwStringIndex(VM& vm, const std::string& message) {
    vm.throwNew("java/lang/StringIndexOutOfBoundsException", message);
}

// Every String-returning native builds its result here, so each result is a new Str. The only
// exception is valueOf(Object) given a String.
Value newString(VM& vm, std::u16string text) { return Value::ofRef(vm.newStr(std::move(text))); }

// The UTF-8 bytes b[off .. off+len) decoded to UTF-16.
std::u16string decodeBytes(Array* b, int32_t off, int32_t len) {
    // The caller has already bounds-checked off and len. The bytes are viewed as chars for
    // fromUtf8, so the decoded text's length can differ from len.
    const char* first = reinterpret_cast<const char*>(b->data.data()) + off;
    return fromUtf8(std::string_view(first, size_t(len)));
}

// The chars c[off .. off+count).
std::u16string charsOf(Array* c, int32_t off, int32_t count) {
    // Sized first, then filled at 2 bytes per code unit. When count is 0 the memcpy is skipped, so
    // an empty array's storage is never touched.
    std::u16string text(size_t(count), u'\0');
    if (count > 0) std::memcpy(text.data(), c->chars() + off, 2 * size_t(count));
    return text;
}

// <init>:()V
void String_init(VM& vm, Value* args, Value* result) {}

// The constructors fill a String made empty; its text is charged as it is
// set.

// <init>:([B)V -- UTF-8
void String_init_bytes(VM& vm, Value* args, Value* result) {
    // The argument checks run before the SizeCharge is declared. The charge then measures only the
    // change from the empty String to its decoded text.
    Str* s = self(vm, args);
    Array* b = arrayArg(vm, args[1]);
    SizeCharge charge(vm, s);
    s->chars = decodeBytes(b, 0, b->length);
}

// <init>:([BLjava/lang/String;)V -- UTF-8 whatever encoding is named
void String_init_bytes_enc(VM& vm, Value* args, Value* result) {
    // Delegates with the same slots, so the encoding name in args[2] is never read, not even for
    // null.
    String_init_bytes(vm, args, result);
}

// <init>:([BII)V
void String_init_bytes_range(VM& vm, Value* args, Value* result) {
    Str* s = self(vm, args);
    Array* b = arrayArg(vm, args[1]);
    int32_t off = args[2].i;
    int32_t len = args[3].i;
    // sliceInBounds adds in 64 bits. So off = 1, len = INT32_MAX on a 4-byte array is rejected
    // rather than wrapping to a small end.
    if (!sliceInBounds(off, len, b->length)) throwStringIndex(vm, "");
    SizeCharge charge(vm, s);
    s->chars = decodeBytes(b, off, len);
}

// <init>:([C)V
void String_init_chars(VM& vm, Value* args, Value* result) {
    Str* s = self(vm, args);
    Array* c = arrayArg(vm, args[1]);
    SizeCharge charge(vm, s);
    s->chars = charsOf(c, 0, c->length);
}

// <init>:([CII)V
void String_init_chars_range(VM& vm, Value* args, Value* result) {
    Str* s = self(vm, args);
    Array* c = arrayArg(vm, args[1]);
    int32_t off = args[2].i;
    int32_t count = args[3].i;
    // Same 64-bit range check as the byte form; count is in chars, not bytes.
    if (!sliceInBounds(off, count, c->length)) throwStringIndex(vm, "");
    SizeCharge charge(vm, s);
    s->chars = charsOf(c, off, count);
}

// <init>:(Ljava/lang/String;)V
void String_init_str(VM& vm, Value* args, Value* result) {
    // The source is checked first, so a null argument raises NullPointerException before the
    // receiver is fetched.
    Str* src = strArg(vm, args[1]);
    Str* s = self(vm, args);
    SizeCharge charge(vm, s);
    // Copies the code units, so the new String and its source never share text.
    s->chars = src->chars;
}

// charAt:(I)C -- the message is the index
void String_charAt(VM& vm, Value* args, Value* result) {
    const std::u16string& text = self(vm, args)->chars;
    int32_t i = args[1].i;
    // The i < 0 test runs before the size_t cast, so a negative index never turns into a huge
    // unsigned value. "abc".charAt(3) throws with message "3". The result is the code unit
    // zero-extended through uint16_t.
    if (i < 0 || size_t(i) >= text.size()) throwStringIndex(vm, std::to_string(i));
    *result = Value::ofInt(uint16_t(text[size_t(i)]));
}

// compareTo:(Ljava/lang/String;)I -- -1/+1 at the first difference, else the length difference
void String_compareTo(VM& vm, Value* args, Value* result) {
    // A null argument raises NullPointerException through strArg; it is never compared as empty.
    Str* s = self(vm, args);
    *result = Value::ofInt(compareStrings(s->chars, strArg(vm, args[1])->chars));
}

// endsWith:(Ljava/lang/String;)Z
void String_endsWith(VM& vm, Value* args, Value* result) {
    // The views point into the two Strs' text, and nothing allocates before they are used. An
    // empty suffix always matches.
    std::u16string_view text = self(vm, args)->chars;
    std::u16string_view suffix = strArg(vm, args[1])->chars;
    *result = Value::ofInt(text.ends_with(suffix) ? 1 : 0);
}

// equals:(Ljava/lang/Object;)Z -- same object, or a String with the same code units
void String_equals(VM& vm, Value* args, Value* result) {
    Str* s = self(vm, args);
    // When asStr yields no String (including a null argument), the result is false. Otherwise
    // identity is tried before comparing code units.
    Str* other = asStr(args[1].ref);
    *result = Value::ofInt(other && (other == s || other->chars == s->chars) ? 1 : 0);
}

// indexOf:(I)I -- the code unit ch, taken as 16 bits
void String_indexOf(VM& vm, Value* args, Value* result) {
    // Only the low 16 bits of the int are searched. For example, 0x10041 finds 'A' (0x41).
    size_t at = self(vm, args)->chars.find(char16_t(uint16_t(args[1].i)));
    *result = Value::ofInt(at == std::u16string::npos ? -1 : int32_t(at));
}

// indexOf:(Ljava/lang/String;)I -- 0 for an empty string
void String_indexOf_1(VM& vm, Value* args, Value* result) {
    Str* s = self(vm, args);
    // A null argument raises NullPointerException rather than returning -1.
    size_t at = s->chars.find(strArg(vm, args[1])->chars);
    *result = Value::ofInt(at == std::u16string::npos ? -1 : int32_t(at));
}

// length:()I
void String_length(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(int32_t(self(vm, args)->chars.size()));
}

// replace:(CC)Ljava/lang/String;
void String_replace(VM& vm, Value* args, Value* result) {
    // The receiver's text is copied, so the receiver stays unchanged. A new String is returned
    // even when no unit matched.
    std::u16string text = self(vm, args)->chars;
    std::replace(text.begin(), text.end(), char16_t(uint16_t(args[1].i)), char16_t(uint16_t(args[2].i)));
    *result = newString(vm, std::move(text));
}

// startsWith:(Ljava/lang/String;)Z
void String_startsWith(VM& vm, Value* args, Value* result) {
    // An empty prefix always matches, as with endsWith.
    std::u16string_view text = self(vm, args)->chars;
    std::u16string_view prefix = strArg(vm, args[1])->chars;
    *result = Value::ofInt(text.starts_with(prefix) ? 1 : 0);
}

// substring:(I)Ljava/lang/String; -- the message is the bad index
void String_substring(VM& vm, Value* args, Value* result) {
    const std::u16string& text = self(vm, args)->chars;
    int32_t begin = args[1].i;
    // begin may equal the length and yields an empty String. "abc".substring(3) is "", while
    // substring(4) throws with message "4".
    if (begin < 0 || size_t(begin) > text.size()) throwStringIndex(vm, std::to_string(begin));
    *result = newString(vm, text.substr(size_t(begin)));
}

// substring:(II)Ljava/lang/String; -- empty message
void String_substring_1(VM& vm, Value* args, Value* result) {
    const std::u16string& text = self(vm, args)->chars;
    int32_t begin = args[1].i;
    int32_t end = args[2].i;
    // Checking end < begin first means begin <= end <= size, so substr never starts past the end.
    // "hello".substring(1, 3) is "el"; substring(3, 1) throws.
    if (begin < 0 || end < begin || size_t(end) > text.size()) throwStringIndex(vm, "");
    *result = newString(vm, text.substr(size_t(begin), size_t(end - begin)));
}

// toCharArray:()[C
void String_toCharArray(VM& vm, Value* args, Value* result) {
    const std::u16string& text = self(vm, args)->chars;
    // The array has one element per code unit and is filled 2 bytes per unit. An empty String
    // makes a zero-length array and skips the copy.
    Array* c = vm.newArray('C', int32_t(text.size()));
    if (!text.empty()) std::memcpy(c->chars(), text.data(), 2 * text.size());
    *result = Value::ofRef(c);
}

// toLowerCase:()Ljava/lang/String; -- ASCII letters only
void String_toLowerCase(VM& vm, Value* args, Value* result) {
    *result = newString(vm, asciiLower(self(vm, args)->chars));
}

// toUpperCase:()Ljava/lang/String; -- ASCII letters only
void String_toUpperCase(VM& vm, Value* args, Value* result) {
    *result = newString(vm, asciiUpper(self(vm, args)->chars));
}

// trim:()Ljava/lang/String; -- drops code units <= 32 at both ends
void String_trim(VM& vm, Value* args, Value* result) {
    *result = newString(vm, trimmed(self(vm, args)->chars));
}

// valueOf:([C)Ljava/lang/String;
void String_valueOf(VM& vm, Value* args, Value* result) {
    // Static method, so slot 0 is the array itself, not a receiver. A null array raises
    // NullPointerException.
    Array* c = arrayArg(vm, args[0]);
    *result = newString(vm, charsOf(c, 0, c->length));
}

// valueOf:(I)Ljava/lang/String;
void String_valueOf_1(VM& vm, Value* args, Value* result) {
    *result = newString(vm, decimalText(args[0].i));
}

// valueOf:(Ljava/lang/Object;)Ljava/lang/String; -- "null", the String
// itself, or the internal class name (toString is not called)
void String_valueOf_2(VM& vm, Value* args, Value* result) {
    Object* obj = args[0].ref;
    // A null argument gives a new "null" String each call. A String argument is returned as the
    // same object. Any other object gives its internal class name without calling toString.
    if (!obj) *result = newString(vm, u"null");
    else if (asStr(obj)) *result = Value::ofRef(obj);
    else *result = Value::ofRef(vm.newStrUtf8(obj->cls->name));
}

// concat:(Ljava/lang/String;)Ljava/lang/String;
void String_concat(VM& vm, Value* args, Value* result) {
    // Always a new String, even when the argument is empty.
    Str* s = self(vm, args);
    *result = newString(vm, s->chars + strArg(vm, args[1])->chars);
}

// getBytes:()[B -- UTF-8
void String_getBytes(VM& vm, Value* args, Value* result) {
    // The array is sized from the UTF-8 byte count, not the char count. A code unit above 0x7F
    // takes more than one byte.
    std::string utf8 = toUtf8(self(vm, args)->chars);
    Array* b = vm.newArray('B', int32_t(utf8.size()));
    if (!utf8.empty()) std::memcpy(b->data.data(), utf8.data(), utf8.size());
    *result = Value::ofRef(b);
}

// Each key is the class's internal name, a dot, and the method's name:descriptor. This is the key
// the VM looks the native up by.
const NativeRow kStringNatives[] = {
    {"java/lang/String.<init>:()V", String_init},
    {"java/lang/String.<init>:([B)V", String_init_bytes},
    {"java/lang/String.<init>:([BLjava/lang/String;)V", String_init_bytes_enc},
    {"java/lang/String.<init>:([BII)V", String_init_bytes_range},
    {"java/lang/String.<init>:([C)V", String_init_chars},
    {"java/lang/String.<init>:([CII)V", String_init_chars_range},
    {"java/lang/String.<init>:(Ljava/lang/String;)V", String_init_str},
    {"java/lang/String.charAt:(I)C", String_charAt},
    {"java/lang/String.compareTo:(Ljava/lang/String;)I", String_compareTo},
    {"java/lang/String.endsWith:(Ljava/lang/String;)Z", String_endsWith},
    {"java/lang/String.equals:(Ljava/lang/Object;)Z", String_equals},
    {"java/lang/String.indexOf:(I)I", String_indexOf},
    {"java/lang/String.indexOf:(Ljava/lang/String;)I", String_indexOf_1},
    {"java/lang/String.length:()I", String_length},
    {"java/lang/String.replace:(CC)Ljava/lang/String;", String_replace},
    {"java/lang/String.startsWith:(Ljava/lang/String;)Z", String_startsWith},
    {"java/lang/String.substring:(I)Ljava/lang/String;", String_substring},
    {"java/lang/String.substring:(II)Ljava/lang/String;", String_substring_1},
    {"java/lang/String.toCharArray:()[C", String_toCharArray},
    {"java/lang/String.toLowerCase:()Ljava/lang/String;", String_toLowerCase},
    {"java/lang/String.toUpperCase:()Ljava/lang/String;", String_toUpperCase},
    {"java/lang/String.trim:()Ljava/lang/String;", String_trim},
    {"java/lang/String.valueOf:([C)Ljava/lang/String;", String_valueOf},
    {"java/lang/String.valueOf:(I)Ljava/lang/String;", String_valueOf_1},
    {"java/lang/String.valueOf:(Ljava/lang/Object;)Ljava/lang/String;", String_valueOf_2},
    {"java/lang/String.concat:(Ljava/lang/String;)Ljava/lang/String;", String_concat},
    {"java/lang/String.getBytes:()[B", String_getBytes},
};

}  // namespace

// Because addNatives assigns, any function bound earlier under one of these keys is replaced.
void registerString(VM& vm) {
    addNatives(vm, kStringNatives);
}

}  // namespace vt
