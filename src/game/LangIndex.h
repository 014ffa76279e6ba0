// The text-table column of an interface language, shared by every dialog
// text table (columns: Portuguese, English, Italian, Spanish).
#pragma once

#include <string_view>

namespace vt {

// 1 for "en", 2 for "it", 3 for "es"; 0 (Portuguese) for anything else.
inline int langIndexOf(std::string_view lang) {
    if (lang == "en") return 1;
    if (lang == "it") return 2;
    if (lang == "es") return 3;
    return 0;
}

}  // namespace vt
