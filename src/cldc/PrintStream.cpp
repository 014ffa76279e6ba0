// java.io.PrintStream natives: System.out's println, to standard output.
#include <cstdio>

#include "CoreLibrary.h"
#include "NativeSupport.h"
#include "ObjectText.h"

namespace vt {

namespace {

void writeLine(const std::string& utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
}

// println:(Ljava/lang/Object;)V -- "null", a String's text, or the object's toString
void PrintStream_println(VM& vm, Value* args, Value* result) {
    writeLine(toUtf8(objectText(vm, args[1].ref)));
}

// println:(Ljava/lang/String;)V -- null prints an empty line
void PrintStream_println_1(VM& vm, Value* args, Value* result) {
    writeLine(getStrUtf8(args[1].ref));
}

const NativeRow kPrintStreamNatives[] = {
    {"java/io/PrintStream.println:(Ljava/lang/Object;)V", PrintStream_println},
    {"java/io/PrintStream.println:(Ljava/lang/String;)V", PrintStream_println_1},
};

}  // namespace

void registerPrintStream(VM& vm) {
    addNatives(vm, kPrintStreamNatives);
}

}  // namespace vt
