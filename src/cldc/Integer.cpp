// java.lang.Integer natives: parsing with the C library's rules, decimal text.
#include "CoreLibrary.h"
#include "JavaInt.h"
#include "NativeSupport.h"

namespace vt {

namespace {

// Parses a String argument (null counts as empty); NumberFormatException
// with the text as its message when there is no number.
int32_t parseOrThrow(VM& vm, Object* str, int radix) {
    std::string text = getStrUtf8(str);
    std::optional<int32_t> value = parseJavaInt(text, radix);
    if (!value) vm.throwNew("java/lang/NumberFormatException", text);
    return *value;
}

// parseInt:(Ljava/lang/String;)I
void Integer_parseInt(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(parseOrThrow(vm, args[0].ref, 10));
}

// parseInt:(Ljava/lang/String;I)I
void Integer_parseInt_1(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(parseOrThrow(vm, args[0].ref, args[1].i));
}

// toString:(I)Ljava/lang/String;
void Integer_toString(VM& vm, Value* args, Value* result) {
    *result = Value::ofRef(vm.newStr(decimalText(args[0].i)));
}

const NativeRow kIntegerNatives[] = {
    {"java/lang/Integer.parseInt:(Ljava/lang/String;)I", Integer_parseInt},
    {"java/lang/Integer.parseInt:(Ljava/lang/String;I)I", Integer_parseInt_1},
    {"java/lang/Integer.toString:(I)Ljava/lang/String;", Integer_toString},
};

}  // namespace

void registerInteger(VM& vm) { addNatives(vm, kIntegerNatives); }

}  // namespace vt
