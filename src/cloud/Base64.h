// RFC 4648 base64 over bytes, for the record-store files in the backup
// document.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Padded with '='; an empty input gives an empty text.
std::string base64Encode(std::span<const uint8_t> bytes);

// Lenient: '=' and every byte outside the alphabet (line breaks included)
// are skipped wherever they stand; leftover bits at the end are dropped.
std::vector<uint8_t> base64Decode(std::string_view text);

}  // namespace vt
