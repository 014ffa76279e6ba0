// Test helper: writes minimal class files (version 45.3, no verification data).
#include "ClassBuilder.h"

#include <filesystem>
#include <fstream>

namespace vt::test {

namespace {

// Writes the low 16 bits of v big-endian and drops the higher bits, so 0x12345 becomes 23 45.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// Big-endian 32-bit write as two halves: 0xCAFEBABE gives CA FE BA BE.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

}  // namespace

// For distinct names, the class name's Utf8 and class entries take indices 1 and 2, and the
// superclass's take 3 and 4.
ClassBuilder::ClassBuilder(std::string name, std::string super) : name_(std::move(name)) {
    this_ = classRef(name_);
    super_ = classRef(super);
}

// Entries are deduplicated by their full bytes, tag included, so a repeated request returns the
// first index. nextIndex_ moves by slots, and bytes() writes it as the pool count, one past the
// last index because indices start at 1.
uint16_t ClassBuilder::add(std::vector<uint8_t> entry, int slots) {
    auto it = index_.find(entry);
    if (it != index_.end()) return it->second;
    uint16_t at = nextIndex_;
    nextIndex_ = uint16_t(nextIndex_ + slots);
    index_[entry] = at;
    pool_.push_back(std::move(entry));
    return at;
}

uint16_t ClassBuilder::utf8(const std::string& text) {
    std::vector<uint8_t> e{1};
    put16(e, uint32_t(text.size()));
    e.insert(e.end(), text.begin(), text.end());
    return add(std::move(e));
}

uint16_t ClassBuilder::classRef(const std::string& name) {
    std::vector<uint8_t> e{7};
    put16(e, utf8(name));
    return add(std::move(e));
}

// The string entry shares its Utf8 entry with a classRef of the same text; the utf8 and string
// entries themselves carry different tags, so they never merge.
uint16_t ClassBuilder::string(const std::string& text) {
    std::vector<uint8_t> e{8};
    put16(e, utf8(text));
    return add(std::move(e));
}

// Negative values keep their two's-complement bits: -1 is stored as FF FF FF FF.
uint16_t ClassBuilder::integer(int32_t value) {
    std::vector<uint8_t> e{3};
    put32(e, uint32_t(value));
    return add(std::move(e));
}

uint16_t ClassBuilder::nameAndType(const std::string& name, const std::string& desc) {
    std::vector<uint8_t> e{12};
    put16(e, utf8(name));
    put16(e, utf8(desc));
    return add(std::move(e));
}

// The class and name-and-type entries are added first, so their indices exist before this entry's
// bytes are built and keyed.
uint16_t ClassBuilder::memberRef(uint8_t tag, const std::string& cls, const std::string& name,
                                 const std::string& desc) {
    std::vector<uint8_t> e{tag};
    put16(e, classRef(cls));
    put16(e, nameAndType(name, desc));
    return add(std::move(e));
}

uint16_t ClassBuilder::methodRef(const std::string& cls, const std::string& name, const std::string& desc) {
    return memberRef(10, cls, name, desc);
}

uint16_t ClassBuilder::fieldRef(const std::string& cls, const std::string& name, const std::string& desc) {
    return memberRef(9, cls, name, desc);
}

// The field has zero attributes; its name and descriptor Utf8 entries go into the shared pool now.
void ClassBuilder::field(const std::string& name, const std::string& desc, uint16_t flags) {
    put16(fields_, flags);
    put16(fields_, utf8(name));
    put16(fields_, utf8(desc));
    put16(fields_, 0);
    fieldCount_++;
}

void ClassBuilder::method(const std::string& name, const std::string& desc, uint16_t flags, uint16_t maxStack,
                          uint16_t maxLocals, const std::vector<uint8_t>& code,
                          const std::vector<Handler>& handlers) {
    put16(methods_, flags);
    put16(methods_, utf8(name));
    put16(methods_, utf8(desc));
    put16(methods_, 1);
    put16(methods_, utf8("Code"));
    // The Code attribute length counts max_stack, max_locals, code_length, the code, the handler
    // count, 8 bytes per handler and the attribute count: 3 code bytes and no handlers give 15.
    put32(methods_, uint32_t(2 + 2 + 4 + code.size() + 2 + 8 * handlers.size() + 2));
    put16(methods_, maxStack);
    put16(methods_, maxLocals);
    put32(methods_, uint32_t(code.size()));
    methods_.insert(methods_.end(), code.begin(), code.end());
    put16(methods_, uint32_t(handlers.size()));
    for (const Handler& h : handlers) {
        put16(methods_, h.startPc);
        put16(methods_, h.endPc);
        put16(methods_, h.handlerPc);
        put16(methods_, h.catchType);
    }
    // Zero attributes inside Code, after the handler table.
    put16(methods_, 0);
    methodCount_++;
}

// Serialises the pool as it stands, so every field, method and constant must be added first. The
// version words are minor 3 then major 45, and the later zeros are the interface and
// class-attribute counts.
std::vector<uint8_t> ClassBuilder::bytes() const {
    std::vector<uint8_t> out;
    put32(out, 0xCAFEBABE);
    put16(out, 3);
    put16(out, 45);
    put16(out, nextIndex_);
    for (const auto& e : pool_) out.insert(out.end(), e.begin(), e.end());
    put16(out, 0x0021);  // public super
    put16(out, this_);
    put16(out, super_);
    put16(out, 0);
    put16(out, fieldCount_);
    out.insert(out.end(), fields_.begin(), fields_.end());
    put16(out, methodCount_);
    out.insert(out.end(), methods_.begin(), methods_.end());
    put16(out, 0);
    return out;
}

// A name with slashes, such as a/b/C, lands in dir/a/b/C.class.
void ClassBuilder::writeTo(const std::string& dir) const {
    std::filesystem::path path = std::filesystem::path(dir) / (name_ + ".class");
    std::filesystem::create_directories(path.parent_path());
    std::vector<uint8_t> data = bytes();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

}  // namespace vt::test
