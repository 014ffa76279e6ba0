// Integer text rules of the library: parsing as Integer.parseInt does it, decimal output.
#include "JavaInt.h"

#include <cerrno>
#include <cstdlib>

namespace vt {

std::optional<int32_t> parseJavaInt(const std::string& utf8, int radix) {
    // The text is parsed like a C string: an embedded NUL ends it.
    const char* start = utf8.c_str();
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(start, &end, radix);
    if (end == start || errno != 0) return std::nullopt;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return int32_t(value);
}

std::u16string decimalText(int32_t value) {
    std::string ascii = std::to_string(value);
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace vt
