// Parser of the MIDlet's "META-INF/MANIFEST.MF" attributes.
#include "Manifest.h"

namespace vt {

std::unordered_map<std::string, std::string> parseManifest(std::string_view text) {
    std::unordered_map<std::string, std::string> attrs;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // With no '\n' left, the line is the whole remainder (substr with npos), and emptying text
        // ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        size_t sep = line.find(": ");
        if (sep == std::string_view::npos) continue;
        // Splitting at the first ": " keeps any later one in the value: "a: b: c" gives key "a"
        // and value "b: c".
        attrs[std::string(line.substr(0, sep))] = std::string(line.substr(sep + 2));
    }
    return attrs;
}

}  // namespace vt
