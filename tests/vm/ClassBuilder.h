// Test helper: writes minimal class files for bytecode that a Java compiler
// does not emit (hand-placed handler ranges, goto_w, wide ret, jsr, ...).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vt::test {

class ClassBuilder {
public:
    struct Handler {
        uint16_t startPc, endPc, handlerPc, catchType;
    };

    explicit ClassBuilder(std::string name, std::string super = "java/lang/Object");

    // Constant-pool entries; equal requests share one entry.
    uint16_t utf8(const std::string& text);
    uint16_t classRef(const std::string& name);
    uint16_t string(const std::string& text);
    uint16_t integer(int32_t value);
    uint16_t methodRef(const std::string& cls, const std::string& name, const std::string& desc);
    uint16_t fieldRef(const std::string& cls, const std::string& name, const std::string& desc);

    void field(const std::string& name, const std::string& desc, uint16_t flags);
    void method(const std::string& name, const std::string& desc, uint16_t flags, uint16_t maxStack,
                uint16_t maxLocals, const std::vector<uint8_t>& code, const std::vector<Handler>& handlers = {});

    std::vector<uint8_t> bytes() const;
    // Writes dir/<name>.class, creating the package directories.
    void writeTo(const std::string& dir) const;

private:
    uint16_t add(std::vector<uint8_t> entry, int slots = 1);
    uint16_t nameAndType(const std::string& name, const std::string& desc);
    uint16_t memberRef(uint8_t tag, const std::string& cls, const std::string& name, const std::string& desc);

    std::string name_;
    std::vector<std::vector<uint8_t>> pool_;
    std::map<std::vector<uint8_t>, uint16_t> index_;
    uint16_t nextIndex_ = 1;
    uint16_t this_ = 0, super_ = 0;
    std::vector<uint8_t> fields_, methods_;
    uint16_t fieldCount_ = 0, methodCount_ = 0;
};

// Big-endian operand bytes for hand-written code.
inline std::vector<uint8_t> be16(int v) { return {uint8_t(v >> 8), uint8_t(v)}; }
inline std::vector<uint8_t> be32(int64_t v) {
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// Concatenates code fragments: code({0x03}, be16(5), {0xAC}).
template <class... Parts>
std::vector<uint8_t> code(const Parts&... parts) {
    std::vector<uint8_t> out;
    (out.insert(out.end(), std::begin(parts), std::end(parts)), ...);
    return out;
}

}  // namespace vt::test
