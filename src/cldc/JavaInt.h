// Integer text rules of the library: parsing as Integer.parseInt does it, decimal output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vt {

// Integer.parseInt on UTF-8 text: the C library's strtol with `radix`
// (leading white space and a sign accepted, parsing stops at the first
// character that is not a digit of the radix, radix 0 and 16 accept a "0x"
// prefix). Empty when no digit is found, when the radix is not one strtol
// takes, or when the value does not fit in 32 bits.
std::optional<int32_t> parseJavaInt(const std::string& utf8, int radix);

// Decimal text of an int with a leading "-" for negatives, as
// Integer.toString(int), String.valueOf(int) and StringBuffer.append(int) give it.
std::u16string decimalText(int32_t value);

}  // namespace vt
