// Test helper: one-method classes written by hand, and the reader's and check's verdict on class bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ClassBytes.h"
#include "ClassFile.h"

namespace vt::test {

// Class "T" whose static method m()V runs `code` with the given limits.
// `more` runs first, so the pool entries it adds take the lowest indices.
inline std::vector<uint8_t> methodClass(uint16_t maxStack, uint16_t maxLocals, const std::vector<uint8_t>& code,
                                        const std::vector<ClassBytes::Exc>& exc = {},
                                        const std::function<void(ClassBytes&)>& more = {}) {
    ClassBytes cb;
    if (more) more(cb);
    cb.method(0x0009, "m", "()V", maxStack, maxLocals, code, exc);
    return cb.bytes("T");
}

// What the reader or the check refuses in `bytes`; empty when the class is accepted.
inline std::string problemOf(const std::vector<uint8_t>& bytes) {
    ParsedClass pc;
    ClassFileError err = parseClassFile(bytes.data(), bytes.size(), pc);
    if (err) return "parse: " + err.detail;
    return checkClass(pc);
}

}  // namespace vt::test
