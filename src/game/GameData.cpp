// Bounded readers of the game's text tables and map string tables.
#include "GameData.h"

namespace vt {

namespace {

// How far from the end of a map file its string table may start.
constexpr size_t kMapTableWindow = 50000;

}  // namespace

std::optional<TextTable> parseTextTable(const uint8_t* data, size_t size) {
    if (!data || size == 0) return std::nullopt;
    TextTable t;
    t.count = data[0];
    t.entries.reserve(size_t(t.count));
    size_t pos = 1;
    for (int k = 0; k < t.count; ++k) {
        if (size - pos < 2) break;
        size_t len = size_t(data[pos]) << 8 | data[pos + 1];
        pos += 2;
        if (size - pos < len) break;
        t.entries.emplace_back(reinterpret_cast<const char*>(data + pos), len);
        pos += len;
    }
    return t;
}

std::optional<std::vector<std::string>> findMapStringTable(const uint8_t* data, size_t size) {
    if (!data || size < 2) return std::nullopt;
    const size_t start = size > kMapTableWindow ? size - kMapTableWindow : 0;
    for (size_t p = start; p + 2 <= size; ++p) {
        const size_t n = data[p];
        if (n == 0 || size - p - 1 < n) continue;
        // Sum of the strings with their separators; at most 255 * 256, so
        // the check is a few hundred additions per candidate at worst.
        size_t body = 0;
        for (size_t k = 0; k < n; ++k) body += size_t(data[p + 1 + k]) + 1;
        if (p + 1 + n + body != size) continue;
        std::vector<std::string> out;
        out.reserve(n);
        size_t q = p + 1 + n;
        for (size_t k = 0; k < n; ++k) {
            size_t len = data[p + 1 + k];
            out.emplace_back(reinterpret_cast<const char*>(data + q), len);
            q += len + 1;
        }
        return out;
    }
    return std::nullopt;
}

std::string mapFilePath(int v) {
    v &= 0xFF;
    std::string digits = std::to_string(v % 10);
    if (v < 100) return "m/m/" + std::to_string(v / 10) + digits + ".m";
    return std::string("m/m2/") + char('a' + (v / 10 - 10)) + digits + ".m";
}

}  // namespace vt
