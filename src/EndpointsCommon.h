// URL scheme checks shared by the two endpoint files.
#pragma once

#include <string>
#include <string_view>

namespace vt::endpoints {

inline bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); i++) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

inline bool isHttpsUrl(std::string_view url) { return startsWithNoCase(url, "https://"); }

// "http://127.0.0.1[:port][/...]" or "http://localhost[:port][/...]". The
// authority must be exactly the host and an optional numeric port, so
// "http://127.0.0.1:1@elsewhere" does not pass.
inline bool isLoopbackHttpUrl(std::string_view url) {
    if (!startsWithNoCase(url, "http://")) return false;
    std::string_view rest = url.substr(7);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    for (std::string_view host : {std::string_view("127.0.0.1"), std::string_view("localhost")}) {
        if (!startsWithNoCase(authority, host)) continue;
        std::string_view port = authority.substr(host.size());
        if (port.empty()) return true;
        if (port[0] != ':' || port.size() < 2 || port.size() > 6) return false;
        for (char c : port.substr(1))
            if (c < '0' || c > '9') return false;
        return true;
    }
    return false;
}

}  // namespace vt::endpoints
