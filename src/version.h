// The program's version, shown by --version, in the option menu and compared
// by the updater.
#pragma once

namespace vt {
inline constexpr const char* kVersion = "v1.0.18";
}
