// Descriptor routines: argument and return slots, and the descriptor grammar.
#include "ClassFile.h"

namespace vt {

int slotsOfDesc(std::string_view desc, int& argSlots) {
    argSlots = 0;
    size_t i = desc.find('(');
    i = (i == std::string_view::npos) ? desc.size() : i + 1;
    while (i < desc.size() && desc[i] != ')') {
        char c = desc[i];
        if (c == 'J' || c == 'D') {
            argSlots += 2;
            ++i;
            continue;
        }
        argSlots += 1;
        if (c == '[') {
            while (i < desc.size() && desc[i] == '[') ++i;
            if (i < desc.size() && desc[i] == 'L') {
                while (i < desc.size() && desc[i] != ';') ++i;
            }
            ++i;
        } else if (c == 'L') {
            while (i < desc.size() && desc[i] != ';') ++i;
            ++i;
        } else {
            ++i;
        }
    }
    // The loop stops with i on ')', so the return type is at i + 1.
    if (i + 1 >= desc.size()) return 0;  // no return type: only in malformed text
    char r = desc[i + 1];
    if (r == 'V') return 0;
    if (r == 'J' || r == 'D') return 2;
    return 1;
}

// Length of the field descriptor starting at `i`, or 0 when there is none.
static size_t fieldDescLength(std::string_view d, size_t i) {
    size_t start = i;
    int dims = 0;
    while (i < d.size() && d[i] == '[') {
        ++i;
        // More than 255 leading '[' is rejected as a length of 0.
        if (++dims > 255) return 0;
    }
    if (i >= d.size()) return 0;
    switch (d[i]) {
    case 'B': case 'C': case 'D': case 'F': case 'I': case 'J': case 'S': case 'Z':
        return i + 1 - start;
    case 'L': {
        size_t semi = d.find(';', i + 1);
        // "L;" has an empty class name and is rejected, as is an 'L' with no ';'.
        if (semi == std::string_view::npos || semi == i + 1) return 0;
        return semi + 1 - start;
    }
    default:
        return 0;
    }
}

bool isFieldDescriptor(std::string_view desc) {
    size_t n = fieldDescLength(desc, 0);
    // The whole text must be exactly one type, so "II" fails because its first type is only 1
    // long.
    return n != 0 && n == desc.size();
}

// Parameters go through fieldDescLength, so 'V' is refused as a parameter and accepted only as the
// whole return type: "(I)V" passes, "(V)V" does not.
bool isMethodDescriptor(std::string_view desc) {
    if (desc.empty() || desc[0] != '(') return false;
    size_t i = 1;
    while (i < desc.size() && desc[i] != ')') {
        size_t n = fieldDescLength(desc, i);
        if (n == 0) return false;
        i += n;
    }
    // There is no closing ')'.
    if (i >= desc.size()) return false;
    ++i;  // ')'
    if (i < desc.size() && desc[i] == 'V') return i + 1 == desc.size();
    size_t n = fieldDescLength(desc, i);
    return n != 0 && i + n == desc.size();
}

}  // namespace vt
