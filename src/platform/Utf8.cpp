// Lenient UTF-8 decoding for the interface fonts.
#include "Utf8.h"

namespace vt {

uint32_t nextUiCodepoint(std::string_view text, size_t& pos) {
    // The number of bytes left from pos. The length tests below use it to keep at() inside the
    // view, which relies on pos < size.
    const size_t left = text.size() - pos;
    const auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(text[pos + i])); };
    const uint32_t b = at(0);
    // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, and pos moves on by 2.
    if ((b & 0xE0) == 0xC0 && left >= 2) {
        uint32_t cp = (b & 0x1F) << 6 | (at(1) & 0x3F);
        pos += 2;
        return cp;
    }
    if ((b & 0xF0) == 0xE0 && left >= 3) {
        uint32_t cp = (b & 0x0F) << 12 | (at(1) & 0x3F) << 6 | (at(2) & 0x3F);
        pos += 3;
        return cp;
    }
    pos += 1;
    return b;
}

}  // namespace vt
