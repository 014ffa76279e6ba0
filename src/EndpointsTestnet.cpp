// Endpoints of the test program vantorre-testnet: every address and the
// client credentials come from VT_TEST_* environment variables, so tests can
// reach local fakes of the services. Never linked into the shipped program.
#include <cstdlib>

#include "Endpoints.h"
#include "EndpointsCommon.h"

namespace vt::endpoints {
namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

std::string oauthDeviceUrl() { return env("VT_TEST_OAUTH_DEVICE_URL"); }
std::string oauthTokenUrl() { return env("VT_TEST_OAUTH_TOKEN_URL"); }
std::string googleApiBase() { return env("VT_TEST_GOOGLE_API_BASE"); }
std::string googleClientId() { return env("VT_TEST_GOOGLE_CLIENT_ID"); }
std::string googleClientSecret() { return env("VT_TEST_GOOGLE_CLIENT_SECRET"); }

int loginPollScale() {
    long v = std::strtol(env("VT_TEST_LOGIN_POLL_SCALE").c_str(), nullptr, 10);
    return v >= 1 && v <= 1000 ? int(v) : 1;
}

std::string releaseLatestUrl() { return env("VT_TEST_RELEASE_URL"); }

bool urlAllowed(const std::string& url) { return isHttpsUrl(url) || isLoopbackHttpUrl(url); }

}  // namespace vt::endpoints
