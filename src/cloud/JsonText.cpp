// JSON value extraction by text search, JSON escaping and URL encoding.
#include "JsonText.h"

#include <cstdio>
#include <cstdlib>

namespace vt {

namespace {

// Position of the ':' that follows the first "key", or npos.
size_t colonAfterKey(std::string_view json, std::string_view key) {
    std::string needle;
    needle.reserve(key.size() + 2);
    needle += '"';
    needle += key;
    needle += '"';
    size_t at = json.find(needle);
    if (at == std::string_view::npos) return at;
    return json.find(':', at);
}

// Start of the number after the key's colon, or npos.
size_t numberAfterKey(std::string_view json, std::string_view key) {
    size_t colon = colonAfterKey(json, key);
    if (colon == std::string_view::npos) return colon;
    return json.find_first_of("0123456789-", colon);
}

// Parses a decimal number at the start of `text` (bounded copy so strtoll
// never reads past the view).
long long leadingNumber(std::string_view text) {
    char buf[32];
    size_t n = 0;
    while (n < text.size() && n < sizeof(buf) - 1) {
        char c = text[n];
        if (!((c >= '0' && c <= '9') || (n == 0 && c == '-'))) break;
        buf[n++] = c;
    }
    buf[n] = '\0';
    return std::strtoll(buf, nullptr, 10);
}

}  // namespace

std::string extractJsonString(std::string_view json, std::string_view key) {
    size_t colon = colonAfterKey(json, key);
    if (colon == std::string_view::npos) return "";
    size_t open = json.find('"', colon);
    if (open == std::string_view::npos) return "";
    size_t close = json.find('"', open + 1);
    if (close == std::string_view::npos) return "";
    return std::string(json.substr(open + 1, close - open - 1));
}

int32_t extractJsonInt(std::string_view json, std::string_view key, int32_t defaultValue) {
    size_t at = numberAfterKey(json, key);
    if (at == std::string_view::npos) return defaultValue;
    // strtol semantics: out-of-range values saturate at the long range, then
    // the low 32 bits are kept.
    long long v = leadingNumber(json.substr(at));
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

int64_t extractJsonInt64(std::string_view json, std::string_view key, int64_t defaultValue) {
    size_t at = numberAfterKey(json, key);
    if (at == std::string_view::npos) return defaultValue;
    return leadingNumber(json.substr(at));
}

std::string urlEncode(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~';
        if (keep) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string jsonEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (unsigned char c : text) {
        switch (c) {
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof(buf), "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out;
}

}  // namespace vt
