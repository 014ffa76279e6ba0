// Token file text: written in one fixed layout, read back with the same
// text search the responses use.
#include "TokenFile.h"

#include "JsonText.h"

namespace vt {

namespace {

std::string_view trimmed(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t a = s.find_first_not_of(ws);
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

// The member's value is a complete string: "key", ':', '"' ... '"'.
bool hasStringMember(std::string_view json, std::string_view key) {
    std::string needle = "\"" + std::string(key) + "\"";
    size_t at = json.find(needle);
    if (at == std::string_view::npos) return false;
    size_t colon = json.find(':', at + needle.size());
    if (colon == std::string_view::npos) return false;
    size_t open = json.find_first_not_of(" \t\r\n", colon + 1);
    return open != std::string_view::npos && json[open] == '"' && json.find('"', open + 1) != std::string_view::npos;
}

}  // namespace

std::string formatTokenFile(const TokenSet& t) {
    std::string out = "{\n";
    out += "  \"refresh_token\": \"" + jsonEscape(t.refreshToken) + "\",\n";
    out += "  \"access_token\": \"" + jsonEscape(t.accessToken) + "\",\n";
    out += "  \"expires_at\": " + std::to_string(t.expiresAt) + "\n";
    out += "}\n";
    return out;
}

std::optional<TokenSet> parseTokenFile(std::string_view text) {
    std::string_view body = trimmed(text);
    if (body.size() < 2 || body.front() != '{' || body.back() != '}') return std::nullopt;
    if (!hasStringMember(body, "refresh_token")) return std::nullopt;
    TokenSet t;
    t.refreshToken = extractJsonString(body, "refresh_token");
    if (t.refreshToken.empty()) return std::nullopt;
    if (hasStringMember(body, "access_token")) t.accessToken = extractJsonString(body, "access_token");
    t.expiresAt = extractJsonInt64(body, "expires_at", 0);
    if (t.expiresAt < 0) t.expiresAt = 0;
    return t;
}

}  // namespace vt
