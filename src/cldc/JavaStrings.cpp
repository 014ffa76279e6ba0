// String rules of the library that need no VM: ordering, trimming, ASCII case mapping.
#include "JavaStrings.h"

#include <algorithm>

namespace vt {

// Both strings are scanned only up to the shorter length, so a difference in code units always
// wins over a difference in length.
int32_t compareStrings(std::u16string_view a, std::u16string_view b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t k = 0; k < common; ++k) {
        if (a[k] != b[k]) return uint16_t(a[k]) < uint16_t(b[k]) ? -1 : 1;
    }
    // The lengths are widened to int64 before subtracting, so size_t cannot wrap. For example,
    // "ab" against "abcd" gives 2 - 4 = -2.
    return int32_t(int64_t(a.size()) - int64_t(b.size()));
}

std::u16string trimmed(std::u16string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && text[first] <= 32) ++first;
    while (last > first && text[last - 1] <= 32) --last;
    // Both loops stop once first meets last. An all-blank or empty input therefore ends with first
    // == last and returns an empty string.
    return std::u16string(text.substr(first, last - first));
}

std::u16string asciiUpper(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        // Only 'a'..'z' move, by the fixed distance between the two ASCII ranges, so u'q' becomes
        // u'Q'.
        if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    }
    return out;
}

std::u16string asciiLower(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    }
    return out;
}

}  // namespace vt
