// Parser of the MIDlet's "META-INF/MANIFEST.MF" attributes.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace vt {

// Splits `text` into lines at '\n', strips trailing '\r'/'\n', and takes each
// line's text before its first ": " as the key and everything after it as the
// value. Lines without ": " are ignored; a later key replaces an earlier one.
// Continuation lines are not joined.
std::unordered_map<std::string, std::string> parseManifest(std::string_view text);

}  // namespace vt
