// Small text helpers of the cloud save: value extraction from JSON responses
// by plain text search, JSON string escaping and URL encoding. Pure functions
// over strings; no JSON parser is involved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

// The text between the quotes of the first "key" found anywhere in `json`:
// after the key, the next ':' and then the next pair of double quotes.
// Escapes are not interpreted (a value holding \" is cut after the
// backslash); a non-string value yields the next quoted text further on.
// Empty when the key, the colon or either quote is missing.
std::string extractJsonString(std::string_view json, std::string_view key);

// The integer after the first "key": from its ':' the first character out of
// "0123456789-" starts a base-10 number, truncated to 32 bits. Anything
// before it (spaces, a quote) is skipped. `defaultValue` when there is none.
int32_t extractJsonInt(std::string_view json, std::string_view key, int32_t defaultValue);

// The same search giving the full 64-bit value (times since 1970).
int64_t extractJsonInt64(std::string_view json, std::string_view key, int64_t defaultValue);

// Letters, digits and "-._~" are kept; every other byte becomes %XX
// (upper-case hex).
std::string urlEncode(std::string_view text);

// A JSON string body: \b \t \n \f \r \" \\ and \u00XX for other control
// bytes; everything else, UTF-8 included, is copied unchanged.
std::string jsonEscape(std::string_view text);

}  // namespace vt
