// Token file text: written in one fixed layout, read back strictly.
#include "TokenFile.h"

#include "JsonText.h"

namespace vt {

namespace {

// A strict reader of one flat JSON object whose values are strings or
// integers -- exactly what formatTokenFile writes. Escapes are decoded, so
// every token reads back as it was written whatever bytes it holds.
class FlatObjectReader {
public:
    explicit FlatObjectReader(std::string_view text) : t_(text) {}

    // Succeeds only for one complete object with nothing but whitespace after it. Members may come
    // in any order, and a repeated key keeps its last value. Keys other than the three are parsed
    // and dropped.
    bool read(TokenSet& out, bool& haveRefresh) {
        skipWs();
        if (!eat('{')) return false;
        skipWs();
        // "{}" succeeds here with haveRefresh still false, so parseTokenFile rejects it.
        if (eat('}')) return atEnd();
        for (;;) {
            std::string key;
            skipWs();
            if (!readString(key)) return false;
            skipWs();
            if (!eat(':')) return false;
            skipWs();
            // A quote selects a string value; anything else must be an integer, so true, null,
            // fractions or nested objects fail the read.
            if (peek() == '"') {
                std::string value;
                if (!readString(value)) return false;
                if (key == "refresh_token") {
                    out.refreshToken = value;
                    // Set even for an empty string; parseTokenFile rejects that case separately.
                    haveRefresh = true;
                } else if (key == "access_token") {
                    out.accessToken = value;
                }
            } else {
                int64_t value = 0;
                if (!readInt(value)) return false;
                if (key == "expires_at") out.expiresAt = value;
            }
            skipWs();
            if (eat('}')) return atEnd();
            if (!eat(',')) return false;
        }
    }

private:
    char peek() const { return pos_ < t_.size() ? t_[pos_] : '\0'; }
    bool eat(char c) {
        // peek gives '\0' past the end, so the position test keeps eat('\0') from succeeding
        // there.
        if (peek() != c || pos_ >= t_.size()) return false;
        pos_++;
        return true;
    }
    void skipWs() {
        while (pos_ < t_.size() && (t_[pos_] == ' ' || t_[pos_] == '\t' || t_[pos_] == '\r' || t_[pos_] == '\n'))
            pos_++;
    }
    bool atEnd() {
        skipWs();
        return pos_ == t_.size();
    }
    static int hexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool readString(std::string& out) {
        if (!eat('"')) return false;
        while (pos_ < t_.size()) {
            char c = t_[pos_++];
            if (c == '"') return true;
            // Raw control characters are rejected, since JSON strings may not hold them unescaped.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= t_.size()) return false;
            char e = t_[pos_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                // Only the \u00XX forms the writer produces.
                if (t_.size() - pos_ < 4) return false;
                int v = 0;
                for (int i = 0; i < 4; i++) {
                    int h = hexValue(t_[pos_ + size_t(i)]);
                    if (h < 0) return false;
                    v = v * 16 + h;
                }
                if (v > 0xFF) return false;
                out += char(v);
                pos_ += 4;
                break;
            }
            default: return false;
            }
        }
        // The text ended before a closing quote, as in a truncated file.
        return false;
    }
    bool readInt(int64_t& out) {
        bool negative = eat('-');
        size_t digits = 0;
        uint64_t v = 0;
        while (pos_ < t_.size() && t_[pos_] >= '0' && t_[pos_] <= '9') {
            // Allowing at most 18 digits keeps v below 10^18, so neither the multiplication nor
            // the negation overflows int64. A leading '+' is not accepted.
            if (++digits > 18) return false;
            v = v * 10 + uint64_t(t_[pos_++] - '0');
        }
        // A lone '-' or no digits fails; leading zeros and "-0" are accepted.
        if (digits == 0) return false;
        out = negative ? -int64_t(v) : int64_t(v);
        return true;
    }

    std::string_view t_;
    size_t pos_ = 0;
};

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
    TokenSet t;
    bool haveRefresh = false;
    if (!FlatObjectReader(text).read(t, haveRefresh) || !haveRefresh || t.refreshToken.empty()) return std::nullopt;
    // A negative expiry such as -5 reads as 0, the "unknown" value.
    if (t.expiresAt < 0) t.expiresAt = 0;
    return t;
}

}  // namespace vt
