// Big-endian integers and the length-prefixed strings of the Data streams, over byte vectors.
#include "ByteCodec.h"

namespace vt {

namespace {

// Bytes left after `pos`; a position past the end leaves none.
size_t remainingAfter(const std::vector<uint8_t>& buf, int32_t pos) {
    return pos >= 0 && size_t(pos) < buf.size() ? buf.size() - size_t(pos) : 0;
}

}  // namespace

void appendBigEndian(std::vector<uint8_t>& out, uint64_t value, int count) {
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) {
        out.push_back(uint8_t(value >> shift));
    }
}

bool readBigEndian(const std::vector<uint8_t>& buf, int32_t& pos, int count, uint64_t& value) {
    if (remainingAfter(buf, pos) < size_t(count)) return false;
    uint64_t v = 0;
    for (int k = 0; k < count; ++k) v = (v << 8) | buf[size_t(pos) + size_t(k)];
    pos += count;
    value = v;
    return true;
}

bool appendUtfFrame(std::vector<uint8_t>& out, std::string_view utf8) {
    if (utf8.size() > 0xFFFF) return false;
    appendBigEndian(out, utf8.size(), 2);
    out.insert(out.end(), utf8.begin(), utf8.end());
    return true;
}

bool readUtfFrame(const std::vector<uint8_t>& buf, int32_t& pos, std::string& utf8) {
    uint64_t length = 0;
    if (!readBigEndian(buf, pos, 2, length)) return false;
    if (remainingAfter(buf, pos) < length) return false;
    const char* first = reinterpret_cast<const char*>(buf.data()) + pos;
    utf8.assign(first, size_t(length));
    pos += int32_t(length);
    return true;
}

}  // namespace vt
