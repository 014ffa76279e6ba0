// Class-file reader and structure check: bytes in, parsed class or an error out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ClassInfo.h"

namespace vt {

// What the reader takes out of a class file before the VM links it.
// Fields and methods carry name, descriptor, flags, constant value and code;
// slots, owners and natives are filled when the VM defines the class.
struct ParsedClass {
    uint16_t accessFlags = 0;
    uint16_t thisClass = 0;
    uint16_t superClass = 0;          // 0: none named
    std::vector<uint16_t> interfaces; // pool indices of Class entries
    std::vector<CPEntry> cp;
    std::vector<FieldInfo> fields;
    std::vector<std::unique_ptr<Method>> methods;
};

// Why a class file was refused. `UnknownTag` carries the tag; the other
// kinds carry a short description in `detail`.
struct ClassFileError {
    enum Kind { None, BadMagic, UnknownTag, Malformed };
    Kind kind = None;
    int tag = 0;
    std::string detail;

    explicit operator bool() const { return kind != None; }
};

// Reads a class file. Never reads outside [data, data + size) and never
// throws; on failure `out` is left partly filled and must be discarded.
ClassFileError parseClassFile(const uint8_t* data, size_t size, ParsedClass& out);

// Checks a parsed class once, so that the interpreter needs no checks of its
// own: pool cross-references in range and of the right tag, descriptors well
// formed, and every method's code walked (instruction lengths, operands,
// branch targets, exception ranges, local indices, operand-stack depth
// within [0, maxStack]). Fills the per-method data the walk derives
// (Method::instrStarts for methods using `wide ret`).
// Returns an empty string when the class is sound, else what is wrong.
std::string checkClass(ParsedClass& pc);

// Descriptor grammar: a whole field descriptor ("I", "[[J", "Ljava/lang/String;")
// and a whole method descriptor ("(I[BLjava/lang/Object;)V").
bool isFieldDescriptor(std::string_view desc);
bool isMethodDescriptor(std::string_view desc);

}  // namespace vt
