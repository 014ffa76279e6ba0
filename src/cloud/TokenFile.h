// The token file "cloud_auth.json": its exact text and its strict reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

struct TokenSet {
    std::string refreshToken;  // empty: no account linked
    std::string accessToken;
    int64_t expiresAt = 0;     // seconds since 1970; 0 when unknown
};

// "{", the refresh_token, access_token and expires_at members on lines of
// their own (two-space indent), "}", and a final line break.
std::string formatTokenFile(const TokenSet& tokens);

// Reads a token file's text. Empty (the file counts as "not linked") unless
// the text is one whole flat JSON object of string and integer members
// holding a non-empty refresh_token: a file cut short by a crash or
// overwritten with something else never yields half a link. access_token and
// expires_at are optional (empty and 0 when absent); escapes are decoded, so
// what formatTokenFile wrote reads back unchanged.
std::optional<TokenSet> parseTokenFile(std::string_view text);

}  // namespace vt
