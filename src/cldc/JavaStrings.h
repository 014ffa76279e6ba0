// String rules of the library that need no VM: ordering, trimming, ASCII case mapping.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

// String.compareTo: at the first differing code unit -1 or +1 (by unsigned
// value), not the difference of the two units; when one string is a prefix
// of the other, the difference of the lengths.
int32_t compareStrings(std::u16string_view a, std::u16string_view b);

// String.trim: without the leading and trailing code units <= 32.
std::u16string trimmed(std::u16string_view text);

// String.toUpperCase and toLowerCase: only a-z and A-Z change; accented and
// other letters are kept as they are.
std::u16string asciiUpper(std::u16string_view text);
std::u16string asciiLower(std::u16string_view text);

}  // namespace vt
