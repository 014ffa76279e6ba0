// Network endpoints and OAuth client credentials of the cloud save and the
// updater. The shipped program links EndpointsBuiltin.cpp (fixed addresses,
// nothing read at run time); the test program vantorre-testnet links
// EndpointsTestnet.cpp in its place, which reads them from VT_TEST_*
// environment variables so tests can point both features at local fakes.
#pragma once

#include <string>

namespace vt::endpoints {

// OAuth 2.0 device-authorization and token endpoints (full URLs).
std::string oauthDeviceUrl();
std::string oauthTokenUrl();
// Scheme, host and port of the Drive API; "/drive/v3/files" and
// "/upload/drive/v3/files" are appended to it.
std::string googleApiBase();
// The OAuth client; both empty when this build has no client configured.
std::string googleClientId();
std::string googleClientSecret();
// Divisor applied to the device-flow polling interval and its floor (1 in
// the shipped program).
int loginPollScale();
// Full URL of the latest-release query; empty when this build has no release
// repository configured (then no update check is made).
std::string releaseLatestUrl();
// Whether a URL may be requested: https always; plain http only in the test
// program and only to 127.0.0.1 or localhost.
bool urlAllowed(const std::string& url);

}  // namespace vt::endpoints
