// Base64 encoding and lenient decoding.
#include "Base64.h"

#include <array>

namespace vt {

namespace {

constexpr char B64_CHARS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Byte -> 6-bit value, or -1 for bytes outside the alphabet.
constexpr std::array<int8_t, 256> makeDecodeTable() {
    // Every byte first maps to -1, then the 64 alphabet characters get their index.
    std::array<int8_t, 256> t{};
    for (size_t i = 0; i < 256; i++) t[i] = -1;
    for (int i = 0; i < 64; i++) t[static_cast<unsigned char>(B64_CHARS[i])] = static_cast<int8_t>(i);
    return t;
}

constexpr std::array<int8_t, 256> kDecode = makeDecodeTable();

}  // namespace

// For example, the single byte 0x4D first emits 'T' from its top six bits. Its remaining two bits,
// padded with zeros, give 'Q', and the text is finished as "TQ==".
std::string base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t acc = 0;
    int bits = 0;
    for (uint8_t b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += B64_CHARS[(acc >> bits) & 63];
        }
    }
    // The last partial group is filled out with zero bits to make one more character.
    if (bits > 0) out += B64_CHARS[(acc << (6 - bits)) & 63];
    while (out.size() % 4 != 0) out += '=';
    return out;
}

std::vector<uint8_t> base64Decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : text) {
        int v = kDecode[c];
        // '=', line breaks and any other character outside the alphabet are skipped wherever they
        // appear.
        if (v < 0) continue;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        // A byte comes out once eight bits are held. Fewer than eight left at the end are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

}  // namespace vt
