// Which URLs the network code may request: https always, plain http only to
// the loopback host (test program), never with a user part or odd port.
#include <gtest/gtest.h>

#include "EndpointsCommon.h"

namespace {

using vt::endpoints::isHttpsUrl;
using vt::endpoints::isLoopbackHttpUrl;

TEST(Endpoints, SchemeChecks) {
    struct Case {
        const char* url;
        bool https;
        bool loopback;
    } cases[] = {
        {"https://oauth2.example/token", true, false},
        {"HTTPS://x", true, false},
        {"http://127.0.0.1:8080/token", false, true},
        {"http://localhost/drive", false, true},
        {"http://127.0.0.1", false, true},
        {"http://127.0.0.1?x=1", false, true},
        {"http://127.0.0.1:1@elsewhere/x", false, false},
        {"http://127.0.0.1.example/x", false, false},
        {"http://localhost:/x", false, false},
        {"http://localhost:12a/x", false, false},
        {"http://10.0.0.1/x", false, false},
        {"ftp://127.0.0.1/x", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isHttpsUrl(c.url), c.https) << c.url;
        EXPECT_EQ(isLoopbackHttpUrl(c.url), c.loopback) << c.url;
    }
}

}  // namespace
