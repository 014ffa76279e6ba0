// Big-endian integers and the length-prefixed strings of the Data streams, over byte vectors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Appends the low `count` bytes of `value` (1..8), most significant first.
void appendBigEndian(std::vector<uint8_t>& out, uint64_t value, int count);

// Reads `count` bytes (1..8) big-endian from `pos` when that many remain,
// advancing `pos`; otherwise returns false and leaves `pos` alone, so a
// failed fixed-size read consumes nothing.
bool readBigEndian(const std::vector<uint8_t>& buf, int32_t& pos, int count, uint64_t& value);

// writeUTF framing: appends the byte length as 2 bytes big-endian, then the
// bytes. Returns false, appending nothing, when the text is longer than
// 65535 bytes.
bool appendUtfFrame(std::vector<uint8_t>& out, std::string_view utf8);

// readUTF framing. Fewer than 2 bytes left: false, `pos` unchanged. Else
// the 2-byte length is consumed; when that many bytes follow they are
// stored in `utf8` and consumed too, else false with `pos` just past the
// length.
bool readUtfFrame(const std::vector<uint8_t>& buf, int32_t& pos, std::string& utf8);

}  // namespace vt
