// The interface text decoder: UTF-8 as the host's fonts draw it, covering
// U+0000..U+FFFF leniently (no validation, one byte per undecodable unit).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vt {

// Decodes the code point at `pos` and advances `pos` past it. A two-byte lead
// (110xxxxx) with at least one byte after it and a three-byte lead (1110xxxx)
// with at least two after it form one code point; continuation bytes are not
// checked. Every other byte, four-byte leads included, is a code point of
// its own value. `pos` must be below text.size().
uint32_t nextUiCodepoint(std::string_view text, size_t& pos);

}  // namespace vt
